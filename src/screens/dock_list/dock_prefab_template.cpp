#include "screens/dock_list/dock_prefab_template.h"

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "screens/common/dock_status_mark.h"
#include "screens/common/screen_look.h"
#include "screens/dock_list/sea_badge.h"
#include "skin/text_size.h"

namespace screens {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;

namespace {

constexpr float kInfoLeft = 400.0F;
constexpr float kInfoTop = 34.0F;
constexpr float kRight = 40.0F;
constexpr float kBadgeMaxTextScale = 1.25F;

// A line of the column: its children side by side.
engine::Node& Line(engine::Node& column, const char* name, float spacing, engine::TextAnchor alignment) {
  engine::Node& line = column.CreateChild(name);
  auto& row = line.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = spacing;
  row.childAlignment = alignment;
  return row.GetNode();
}

// A picture of a line, of a fixed size.
engine::Node& Fixed(engine::Node& line, const char* name, engine::Vec2 size) {
  engine::Node& node = line.CreateChild(name);
  auto& element = node.AddComponent<engine::LayoutElement>();
  element.minWidth = element.preferredWidth = size.x;
  element.minHeight = element.preferredHeight = size.y;
  return node;
}

// A label that takes the room its line leaves, wrapping in it.
engine::LayoutElement& Grows(engine::Node& node) {
  auto& element = node.AddComponent<engine::LayoutElement>();
  element.flexibleWidth = 1.0F;
  return element;
}

}  // namespace

Prefab<DockPrefab> DockPrefabTemplate(const ScreenContext& context) {
  return Prefab<DockPrefab>([&context](engine::Runtime& runtime) {
    const skin::UIData& skin = context.skin;
    auto root = engine::Node::Create(runtime, "DockRow");
    // At least its authored height; taller when the texts need it.
    root->AddComponent<engine::LayoutElement>().minHeight = kDockRowHeight;
    auto& rowLayout = root->AddComponent<engine::VerticalLayoutGroup>();
    rowLayout.padding = {kInfoLeft, kRight + 80.0F, kInfoTop, kInfoTop};
    rowLayout.childForceExpandWidth = true;
    engine::Image& card = look::Picture(*root, skin, SpriteSheet::BackgroundPrefabList, ColorSheet::White);
    auto& row = root->AddComponent<DockPrefab>();

    engine::Node& photo = look::Child(*root, "DockImage", {0.0F, 0.5F}, {36.0F, -6.0F}, {336.0F, 210.0F});
    photo.AddComponent<engine::LayoutElement>().ignoreLayout = true;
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
    // The badges on the photo keep its width and their own height.
    skin::CapTextScale(photo, kBadgeMaxTextScale);

    // The texts stack in a column right of the photo, which the row grows with: the reader's
    // larger text wraps the name onto more lines and makes every line taller.
    engine::Node& info = root->CreateChild("Info");
    auto& column = info.AddComponent<engine::VerticalLayoutGroup>();
    column.childForceExpandWidth = true;

    engine::Node& nameLine = Line(info, "NameLine", 16.0F, engine::TextAnchor::UpperLeft);
    engine::Node& icon = Fixed(nameLine, "DockIcon", {48.0F, 60.0F});
    row.dockIcon = &icon.AddComponent<engine::Image>();
    row.dockIcon->preserveAspect = true;
    row.dockIcon->raycastTarget = false;
    engine::Node& name = nameLine.CreateChild("DockName");
    // Two lines' room, as a long name takes.
    Grows(name).minHeight = 100.0F;
    row.dockName = &look::Label(name, skin, FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::Blue,
                                engine::TextAnchor::UpperLeft, true);

    engine::Node& distanceLine = Line(info, "DistanceLine", 12.0F, engine::TextAnchor::MiddleLeft);
    engine::Node& distanceIcon = Fixed(distanceLine, "DistanceIcon", {44.0F, 44.0F});
    look::Picture(distanceIcon, skin, SpriteSheet::FindMyLocation, ColorSheet::RightBlue).raycastTarget = false;
    engine::Node& distance = distanceLine.CreateChild("DockDistance");
    // The radio channel keeps its column while the distances are short.
    distance.AddComponent<engine::LayoutElement>().minWidth = 230.0F;
    row.dockDistance = &look::Label(distance, skin, FontSheet::RobotoMedium, FontSizes::Text34, ColorSheet::RightBlue);
    engine::Node& radio = distanceLine.CreateChild("DockRadio");
    // Only the room the distance leaves: the distance is never squeezed.
    Grows(radio).preferredWidth = 0.0F;
    row.dockRadio = &look::Label(radio, skin, FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::Gray,
                                 engine::TextAnchor::MiddleLeft, true);
    engine::Node& bearing = info.CreateChild("DockBearing");
    bearing.AddComponent<engine::LayoutElement>().minHeight = 46.0F;
    row.dockBearing = &look::Label(bearing, skin, FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::Gray,
                                   engine::TextAnchor::MiddleLeft, true);

    engine::Node& priceLine = Line(info, "PriceLine", 14.0F, engine::TextAnchor::MiddleLeft);
    priceLine.AddComponent<engine::LayoutElement>().minHeight = 64.0F;
    // "from" takes the room the price leaves, wrapping in it: the price is never squeezed.
    engine::Node& from = priceLine.CreateChild("From");
    Grows(from).preferredWidth = 0.0F;
    row.from = &look::Label(from, skin, FontSheet::RobotoLight, FontSizes::Text30, ColorSheet::Gray,
                            engine::TextAnchor::MiddleRight, true);
    row.dockPrice = &look::Label(priceLine.CreateChild("DockPrice"), skin, FontSheet::RobotoBold, FontSizes::Text40,
                                 ColorSheet::Blue);
    row.statusMark = &AddDockStatusMark(*root, priceLine, skin, FontSizes::Text34, ColorSheet::Red);

    engine::Node& arrow = look::Child(*root, "Arrow", {1.0F, 0.5F}, {-kRight, -6.0F}, {56.0F, 56.0F});
    arrow.AddComponent<engine::LayoutElement>().ignoreLayout = true;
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
