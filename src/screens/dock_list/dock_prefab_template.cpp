#include "screens/dock_list/dock_prefab_template.h"

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "screens/common/dock_status_mark.h"
#include "screens/common/screen_look.h"
#include "screens/dock_list/sea_badge.h"

namespace screens {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;

namespace {

constexpr float kInfoLeft = 400.0F;
constexpr float kRight = 40.0F;

engine::Node& Box(engine::Node& parent, const char* name, engine::Vec2 position, engine::Vec2 size) {
  return look::Child(parent, name, {0.0F, 0.0F}, position, size);
}

}  // namespace

Prefab<DockPrefab> DockPrefabTemplate(const ScreenContext& context) {
  return Prefab<DockPrefab>([&context](engine::Runtime& runtime) {
    const skin::UIData& skin = context.skin;
    auto root = engine::Node::Create(runtime, "DockRow");
    auto& height = root->AddComponent<engine::LayoutElement>();
    height.minHeight = height.preferredHeight = kDockRowHeight;
    engine::Image& card = look::Picture(*root, skin, SpriteSheet::BackgroundPrefabList, ColorSheet::White);
    auto& row = root->AddComponent<DockPrefab>();

    engine::Node& photo = look::Child(*root, "DockImage", {0.0F, 0.5F}, {36.0F, -6.0F}, {336.0F, 210.0F});
    row.dockImage = &photo.AddComponent<engine::Image>();
    row.dockImage->cornerRadius = 24.0F;
    row.dockImage->raycastTarget = false;
    engine::Node& badge = look::Child(photo, "OpenNowBadge", {0.5F, 1.0F}, {0.0F, 0.0F}, {336.0F, 52.0F});
    badge.SetPivot({0.5F, 1.0F});
    look::Picture(badge, skin, SpriteSheet::Default, ColorSheet::Blue, 16.0F).raycastTarget = false;
    engine::Node& status = badge.CreateChild("OpenNow");
    // The whole badge: "Fechado · abre às 08:00" needs nearly all of it.
    status.Stretch(0.0F, 0.0F, 0.0F, 0.0F);
    auto& openNow = root->AddComponent<hours::OpenNowLabel>();
    openNow.label = &look::Label(status, skin, FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::White,
                                 engine::TextAnchor::MiddleCenter);
    openNow.badge = &badge;
    row.openNow = &openNow;
    row.seaBadge = &AddSeaBadge(photo, skin, context.seaState);

    engine::Node& icon = Box(*root, "DockIcon", {kInfoLeft, 40.0F}, {48.0F, 60.0F});
    row.dockIcon = &icon.AddComponent<engine::Image>();
    row.dockIcon->preserveAspect = true;
    row.dockIcon->raycastTarget = false;

    engine::Node& name = Box(*root, "DockName", {kInfoLeft + 64.0F, 34.0F}, {440.0F, 110.0F});
    row.dockName = &look::Label(name, skin, FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::Blue,
                                engine::TextAnchor::UpperLeft, true);

    engine::Node& distanceIcon = Box(*root, "DistanceIcon", {kInfoLeft, 138.0F}, {44.0F, 44.0F});
    look::Picture(distanceIcon, skin, SpriteSheet::FindMyLocation, ColorSheet::RightBlue).raycastTarget = false;
    engine::Node& distance = Box(*root, "DockDistance", {kInfoLeft + 56.0F, 134.0F}, {230.0F, 50.0F});
    row.dockDistance = &look::Label(distance, skin, FontSheet::RobotoMedium, FontSizes::Text34, ColorSheet::RightBlue);
    engine::Node& bearing = Box(*root, "DockBearing", {kInfoLeft + 56.0F, 180.0F}, {300.0F, 44.0F});
    row.dockBearing = &look::Label(bearing, skin, FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::Gray);
    engine::Node& radio = Box(*root, "DockRadio", {kInfoLeft + 300.0F, 134.0F}, {230.0F, 50.0F});
    row.dockRadio = &look::Label(radio, skin, FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::Gray);

    engine::Node& priceLine = Box(*root, "PriceLine", {kInfoLeft, 226.0F}, {500.0F, 64.0F});
    auto& line = priceLine.AddComponent<engine::HorizontalLayoutGroup>();
    line.spacing = 14.0F;
    line.childAlignment = engine::TextAnchor::MiddleLeft;
    row.from =
        &look::Label(priceLine.CreateChild("From"), skin, FontSheet::RobotoLight, FontSizes::Text30, ColorSheet::Gray);
    row.dockPrice = &look::Label(priceLine.CreateChild("DockPrice"), skin, FontSheet::RobotoBold, FontSizes::Text40,
                                 ColorSheet::Blue);
    row.statusMark = &AddDockStatusMark(*root, priceLine, skin, FontSizes::Text34, ColorSheet::Red);

    engine::Node& arrow = look::Child(*root, "Arrow", {1.0F, 0.5F}, {-kRight, -6.0F}, {56.0F, 56.0F});
    look::Picture(arrow, skin, SpriteSheet::Arrow, ColorSheet::RightBlue).raycastTarget = false;

    row.docks = &context.docks;
    row.appImageColors = &context.appImageColors;
    row.assets = &context.assets;
    auto& button = root->AddComponent<engine::Button>();
    button.targetGraphic = &card;
    button.onClick.AddListener([&row] { row.Press_Dock(); });
    return root;
  });
}

}  // namespace screens
