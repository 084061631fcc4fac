#include "screens/main_map/map_dock_pointer_template.h"

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "screens/common/dock_status_mark.h"
#include "screens/common/screen_look.h"
#include "skin/text_size.h"

namespace screens {

using skin::ColorSheet;

namespace {

constexpr engine::Vec2 kPinSize{110.0F, 138.0F};
constexpr float kNameHeight = 64.0F;
constexpr float kNameGap = 4.0F;
// Half the pill of a name of about fifteen letters; a longer name's pill may reach past a framed
// area, the pointer itself does not.
constexpr float kLongNameHalfWidth = 170.0F;

constexpr float kNameMaxTextScale = 1.25F;

}  // namespace

Prefab<MapDockPointerPrefab> MapDockPointerTemplate(const ScreenContext& context) {
  return Prefab<MapDockPointerPrefab>([&context](engine::Runtime& runtime) {
    auto root = engine::Node::Create(runtime, "MapDockPointer");
    // Placed by its tip: the bottom centre, from the top-left corner of the pointers' layer.
    root->PlaceAt({0.0F, 0.0F}, {0.5F, 1.0F}, {}, kPinSize);

    engine::Node& name = root->CreateChild("DockName");
    name.PlaceAt({0.5F, 0.0F}, {0.5F, 1.0F}, {0.0F, -kNameGap}, {0.0F, kNameHeight});
    look::Picture(name, context.skin, skin::SpriteSheet::Default, ColorSheet::Blue, kNameHeight / 2);
    auto& fit = name.AddComponent<engine::HorizontalLayoutGroup>();
    fit.padding = {24.0F, 24.0F, 0.0F, 0.0F};
    fit.childAlignment = engine::TextAnchor::MiddleCenter;
    fit.spacing = 16.0F;
    name.AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    engine::Node& label = name.CreateChild("Label");
    engine::Text& text = look::Label(label, context.skin, skin::FontSheet::RobotoBold, skin::FontSizes::Text34,
                                     ColorSheet::White, engine::TextAnchor::MiddleCenter);

    // A closed or ruined dock's pointer is greyed, its status beside the name.
    auto& statusMark = AddDockStatusMark(*root, name, context.skin, skin::FontSizes::Text34, ColorSheet::Yellow);
    // The pill keeps its height, and the map room for its neighbours.
    skin::CapTextScale(name, kNameMaxTextScale);

    engine::Node& pin = root->CreateChild("PointerIcon");
    pin.Stretch();
    // The kind's scale shrinks the pin towards its tip.
    pin.SetPivot({0.5F, 1.0F});
    auto& picture = pin.AddComponent<engine::Image>();
    picture.preserveAspect = true;

    // A favourite's pin carries a small star at its top-right corner.
    engine::Node& star = root->CreateChild("FavouriteStar");
    star.PlaceAt({1.0F, 0.0F}, {0.5F, 0.5F}, {-6.0F, 10.0F}, {56.0F, 56.0F});
    look::StarLabel(star, context.skin, skin::FontSizes::Text40, ColorSheet::Yellow).SetText(look::kFullStar);

    auto& pointer = root->AddComponent<MapDockPointerPrefab>();
    pointer.favouriteStar = &star;
    pointer.statusMark = &statusMark;
    pointer.docks = &context.docks;
    pointer.appImageColors = &context.appImageColors;
    pointer.dockName = &text;
    pointer.namePill = &name;
    pointer.mapDockPointer = &picture;
    pointer.pointerIcon = &pin;
    auto& button = root->AddComponent<engine::Button>();
    button.targetGraphic = &picture;
    button.onClick.AddListener([&pointer] { pointer.Click_Pointer(); });
    return root;
  });
}

PointerReach MapDockPointerReach() {
  return {kPinSize.y + kNameGap + kNameHeight, kLongNameHalfWidth, &MapDockPointerPrefab::ZoomScale};
}

}  // namespace screens
