/*
 * Lays out the dock list screen and wires it to the shared context. The title, a strip of controls
 * and the scrolling rows stand below the header, with an empty notice and a map button over the
 * list area. The builder stores in the screen the nodes and data that ListOfDocksMenu works with,
 * and connects each button to a method of it. Rows, count and control states are left to the
 * screen's own drawing; a sea state watch asks for the rows again when the forecast changes.
 */
#include "screens/dock_list/dock_list_template.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/accessible.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "localisation/translate.h"
#include "navigation/draw_order.h"
#include "navigation/fix_background_template.h"
#include "screens/common/detail_look.h"
#include "screens/common/screen_look.h"
#include "screens/common/sea_state_watch.h"
#include "screens/dock_list/dock_list_menu.h"
#include "screens/dock_list/dock_prefab_template.h"
#include "screens/header/header_template.h"
#include "skin/text_size.h"

namespace screens {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;

namespace {

constexpr int kSortOrder = navigation::draw_order::kListScreen;
constexpr float kMargin = 40.0F;
constexpr float kTitleHeight = 130.0F;
// Beside the title: room for "1 000 puertos".
constexpr float kCountWidth = 260.0F;
constexpr float kMapButtonHeight = 132.0F;
constexpr float kControlsHeight = 96.0F;
// Where the rows begin: 20 + 130 + 96 = 246 below the header bar. It follows the title's and the
// controls' heights, so a change to either moves the list too.
constexpr float kListTop = kHeaderBarHeight + 20.0F + kTitleHeight + kControlsHeight;
// The title and the controls above the list keep their heights (the rows below grow instead): their
// texts grow only as far as those hold.
constexpr float kTitleMaxTextScale = 1.25F;
// Applies to the whole strip of controls, whose height stays the same at larger reader text sizes.
constexpr float kControlsMaxTextScale = 1.5F;

// A rounded text button whose label the screen sets; returns the label.
engine::Text& TextButton(engine::Node& row, const skin::UIData& skin, const std::string& name,
                         std::function<void()> press) {
  engine::Node& node = row.CreateChild(name);
  auto& height = node.AddComponent<engine::LayoutElement>();
  // 96 - 20 = 76, which fits in the strip's height of 96 - 16 = 80.
  height.minHeight = height.preferredHeight = kControlsHeight - 20.0F;
  engine::Image& face = look::Picture(node, skin, SpriteSheet::Default, ColorSheet::Blue, 36.0F);
  auto& inside = node.AddComponent<engine::HorizontalLayoutGroup>();
  inside.padding = {32.0F, 32.0F, 0.0F, 0.0F};
  inside.childAlignment = engine::TextAnchor::MiddleCenter;
  // The width follows the label: one 200 wide gives a button of 32 + 200 + 32 = 264. A new text,
  // such as another unit or order, therefore resizes it.
  node.AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  engine::Text& label = look::Label(node.CreateChild("Label"), skin, FontSheet::RobotoMedium, FontSizes::Text34,
                                    ColorSheet::White, engine::TextAnchor::MiddleCenter);
  auto& button = node.AddComponent<engine::Button>();
  button.targetGraphic = &face;
  button.onClick.AddListener(std::move(press));
  return label;
}

// The controls' row inside the strip: it scrolls sideways when the labels are wider than the screen
// (long languages, with every control shown).
engine::Node& SidewaysStrip(engine::Node& strip, const skin::UIData& skin) {
  // An invisible surface over the whole strip, so a drag can also begin between the buttons.
  look::Picture(strip, skin, SpriteSheet::Default, ColorSheet::Transparent);
  // Cuts off the part of the row that reaches past the strip while it is scrolled.
  strip.AddComponent<engine::RectMask>();
  auto& sideways = strip.AddComponent<engine::ScrollView>();
  sideways.vertical = false;
  sideways.horizontal = true;
  engine::Node& row = strip.CreateChild("Controls");
  // Pinned to the strip's left edge over its full height. With the pivot's x at 0, a wider row
  // grows to the right and its first control stays in place.
  row.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
  row.SetPivot({0.0F, 0.5F});
  row.SetSizeDelta({0.0F, 0.0F});
  // Takes its width from the layout group that the caller adds to the returned row; without that
  // group there would be no preferred width to follow.
  row.AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  sideways.content = &row;
  return row;
}

}  // namespace

// The builder keeps a reference to the context and the screen keeps pointers into it, so the
// context must outlive both the template and the screen.
navigation::MenuTemplate ListOfDocksMenuTemplate(const ScreenContext& context) {
  return navigation::MenuTemplate::Of<
      ListOfDocksMenu>("ListOfDocksMenu", kSortOrder, [&context](engine::Node& root, ListOfDocksMenu& screen) {
    const skin::UIData& skin = context.skin;
    root.Stretch();
    look::Picture(root, skin, SpriteSheet::BackgroundList, ColorSheet::White);
    screen.docks = &context.docks;
    screen.filterDocks = &context.filterDocks;
    screen.appSavedData = &context.appSavedData;
    screen.mainMenu = &context.links.mainMenu;
    screen.dockMenu = &context.links.dockMenu;
    screen.dockPrefab = DockPrefabTemplate(context);

    engine::Node& title = look::TopStrip(root, "Title", kHeaderBarHeight + 20.0F, kTitleHeight, kMargin);
    look::KeyLabel(title, skin, "DOCK_LIST_TITLE", FontSheet::RobotoBold, FontSizes::subtitle50, ColorSheet::Blue);
    engine::Describe(title).role = engine::AccessibleRole::Heading;
    // Anchor and pivot are both the middle of the right edge, so the 260 wide box ends exactly at
    // the title strip's right side.
    engine::Node& count = look::Child(title, "DockCount", {1.0F, 0.5F}, {}, {kCountWidth, kTitleHeight});
    count.SetPivot({1.0F, 0.5F});
    screen.dockCount = &look::Label(count, skin, FontSheet::RobotoMedium, FontSizes::Text34, ColorSheet::Gray,
                                    engine::TextAnchor::MiddleRight);
    skin::CapTextScale(title, kTitleMaxTextScale);

    // Begins 20 + 130 - 10 = 140 below the header bar and is 80 high, so it ends at 220 and leaves
    // 26 free above the rows at 246.
    engine::Node& strip = look::TopStrip(root, "ListControls", kHeaderBarHeight + 20.0F + kTitleHeight - 10.0F,
                                         kControlsHeight - 16.0F, kMargin);
    engine::Node& controls = SidewaysStrip(strip, skin);
    auto& controlRow = controls.AddComponent<engine::HorizontalLayoutGroup>();
    controlRow.spacing = 24.0F;
    controlRow.childAlignment = engine::TextAnchor::MiddleLeft;
    controlRow.childForceExpandWidth = false;
    screen.sortButtonText = &TextButton(controls, skin, "DockSortButton", [&screen] { screen.PressSort(); });
    // TextButton returns just the label, so the button is looked up by its node's name. The name
    // here has to match the one passed above, or nothing is found.
    screen.sortButton = controls.Find("DockSortButton")->GetComponent<engine::Button>();
    screen.seaState = &context.seaState;
    engine::Text& sheltered =
        TextButton(controls, skin, "ShelteredFirstButton", [&screen] { screen.PressShelteredFirst(); });
    // This text is the same whether the order is on or off, so it is set once; the sort and unit
    // labels are written at each redraw of the controls.
    sheltered.SetText(localisation::Translate::This("DOCK_LIST_SHELTERED_FIRST"));
    screen.shelteredFirstButton = controls.Find("ShelteredFirstButton");
    // DrawControls dims the button through this group's alpha; without it, on and off would look
    // the same.
    screen.shelteredFirstButton->AddComponent<engine::CanvasGroup>();
    screen.unitButtonText =
        &TextButton(controls, skin, "DistanceUnitButton", [&screen] { screen.PressDistanceUnit(); });
    skin::CapTextScale(strip, kControlsMaxTextScale);

    engine::Node& viewport = root.CreateChild("List");
    viewport.Stretch(0.0F, kListTop, 0.0F, 0.0F);
    // Filled by ScrollingColumn and not needed afterwards. The rows' end padding is 132 + 2 * 40 =
    // 212, the map button's height with a margin above and below.
    engine::ScrollView* scroll = nullptr;
    // Room at the end for the floating map button.
    engine::Node& rows =
        look::ScrollingColumn(viewport, skin, scroll, "ListDocksParent",
                              {16.0F, {kMargin - 10.0F, kMargin - 10.0F, 0.0F, kMapButtonHeight + 2 * kMargin}});
    screen.listDocksParent = &rows;
    engine::Describe(rows).role = engine::AccessibleRole::List;

    engine::Node& empty = look::Child(root, "EmptyList", {0.5F, 0.4F}, {}, {860.0F, 200.0F});
    engine::Text& emptyText = look::KeyLabel(empty, skin, "DOCK_LIST_EMPTY", FontSheet::RobotoMedium, FontSizes::Text40,
                                             ColorSheet::Gray, engine::TextAnchor::MiddleCenter);
    emptyText.SetWrap(true);
    // Stays hidden until Populate_PrefabList has counted the rows, so the notice does not flash up
    // while the screen prepares.
    empty.SetActive(false);
    screen.emptyList = &empty;

    engine::Node& map = look::Child(root, "MapViewButton", {0.5F, 1.0F}, {0.0F, -kMargin}, {0.0F, kMapButtonHeight});
    look::PillButton(map, skin, SpriteSheet::MapView, "DOCK_LIST_MAP_VIEW", ColorSheet::Blue, ColorSheet::White,
                     kMapButtonHeight)
        .onClick.AddListener([&screen] { screen.Press_MapView(); });

    // The screen is passed along because it is the one that takes the searches, through
    // Event_Search.
    screen.header = &AddHeader(root, context, screen);
    // The badges and the order follow a forecast that arrives while the list shows.
    auto& watch = root.AddComponent<SeaStateWatch>();
    watch.seaState = &context.seaState;
    // Rebuilds the rows alone, as a forecast can change their order and badges but not which docks
    // pass the filters.
    watch.onChanged = [&screen] { screen.Populate_PrefabList(); };
    // Covers the screen until FinishHeader hides it, and serves again when the user goes back.
    screen.fixBackground = &navigation::AddFixBackground(root);
  });
}

}  // namespace screens
