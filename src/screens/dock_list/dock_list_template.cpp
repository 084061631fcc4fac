#include "screens/dock_list/dock_list_template.h"

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "navigation/fix_background_template.h"
#include "screens/dock_list/dock_list_menu.h"
#include "screens/dock_list/dock_prefab_template.h"
#include "screens/header/header_template.h"
#include "screens/header/screen_look.h"

namespace screens {
namespace {

constexpr int kSortOrder = 30;
constexpr float kMargin = 40.0F;
constexpr float kTitleHeight = 130.0F;
constexpr float kMapButtonHeight = 132.0F;

}  // namespace

navigation::MenuTemplate ListOfDocksMenuTemplate(const ScreenContext& context) {
  return navigation::MenuTemplate::Of<
      ListOfDocksMenu>("ListOfDocksMenu", kSortOrder, [&context](engine::Node& root, ListOfDocksMenu& screen) {
    const UIData& skin = context.skin;
    root.Stretch();
    look::Picture(root, skin, SpriteSheet::BackgroundList, ColorSheet::White);
    screen.docks = &context.docks;
    screen.filterDocks = &context.filterDocks;
    screen.mainMenu = &context.links.mainMenu;
    screen.dockMenu = &context.links.dockMenu;
    screen.dockPrefab = DockPrefabTemplate(context);

    engine::Node& title = look::TopStrip(root, "Title", kHeaderBarHeight + 20.0F, kTitleHeight, kMargin);
    look::KeyLabel(title, skin, "DOCK_LIST_TITLE", FontSheet::RobotoBold, FontSizes::subtitle50, ColorSheet::Blue);

    engine::Node& viewport = root.CreateChild("List");
    viewport.Stretch(0.0F, kHeaderBarHeight + 20.0F + kTitleHeight, 0.0F, 0.0F);
    look::Picture(viewport, skin, SpriteSheet::Default, ColorSheet::Transparent);
    viewport.AddComponent<engine::RectMask>();
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    engine::Node& rows = look::TopStrip(viewport, "ListDocksParent", 0.0F, 0.0F);
    auto& column = rows.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 16.0F;
    // Room at the end for the floating map button.
    column.padding = {kMargin - 10.0F, kMargin - 10.0F, 0.0F, kMapButtonHeight + 2 * kMargin};
    column.childForceExpandWidth = true;
    rows.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &rows;
    screen.listDocksParent = &rows;

    engine::Node& empty = look::Child(root, "EmptyList", {0.5F, 0.4F}, {}, {860.0F, 200.0F});
    engine::Text& emptyText = look::KeyLabel(empty, skin, "DOCK_LIST_EMPTY", FontSheet::RobotoMedium, FontSizes::Text40,
                                             ColorSheet::Gray, engine::TextAnchor::MiddleCenter);
    emptyText.SetWrap(true);
    empty.SetActive(false);
    screen.emptyList = &empty;

    engine::Node& map = look::Child(root, "MapViewButton", {0.5F, 1.0F}, {0.0F, -kMargin}, {0.0F, kMapButtonHeight});
    look::PillButton(map, skin, SpriteSheet::MapView, "DOCK_LIST_MAP_VIEW", ColorSheet::Blue, ColorSheet::White,
                     kMapButtonHeight)
        .onClick.AddListener([&screen] { screen.Press_MapView(); });

    screen.header = &AddHeader(root, context, screen);
    screen.fixBackground = &navigation::AddFixBackground(root);
  });
}

}  // namespace screens
