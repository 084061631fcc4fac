/*
 * Builds the node trees for filter chips and for the rows that hold them. Each template wraps a
 * factory that creates a node, adds its layout and drawing components and links them into the
 * prefab component through its public fields. The chip also gets two clips that its component
 * plays by name, a button that forwards presses to it, and a row template of its own for when it
 * needs a new row.
 */
#include "screens/header/filter_chip_template.h"

#include <utility>

#include "engine/animation.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "screens/common/screen_look.h"

namespace screens {

using skin::ColorSheet;

namespace {

using engine::ClipProperty;

constexpr float kChipPadding = 36.0F;
constexpr float kPaintSeconds = 0.15F;

// Fades the "Selected" child from one alpha to the other while the chip's scale goes to bounce at
// half time and returns to 1. With a bounce of 1.06 the scale peaks at 0.075 s and is back at 1
// when the fade ends at 0.15 s. The path must match the child name used in FilterChipTemplate.
engine::AnimationClip PaintClip(const char* name, float from, float to, float bounce) {
  engine::AnimationClip clip{name, kPaintSeconds, {}, {}};
  clip.Track(ClipProperty::GroupAlpha, {{0.0F, from}, {kPaintSeconds, to}}, "Selected")
      .Track(ClipProperty::ScaleX, {{0.0F, 1.0F}, {kPaintSeconds / 2, bounce}, {kPaintSeconds, 1.0F}})
      .Track(ClipProperty::ScaleY, {{0.0F, 1.0F}, {kPaintSeconds / 2, bounce}, {kPaintSeconds, 1.0F}});
  return clip;
}

}  // namespace

Prefab<FilterHorizontalLayoutGroupPrefab> FilterRowTemplate() {
  return Prefab<FilterHorizontalLayoutGroupPrefab>([](engine::Runtime& runtime) {
    auto root = engine::Node::Create(runtime, "FilterRow");
    auto& layout = root->AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = kChipSpacing;
    layout.childAlignment = engine::TextAnchor::MiddleLeft;
    root->AddComponent<engine::LayoutElement>().minHeight = kChipHeight;
    auto& row = root->AddComponent<FilterHorizontalLayoutGroupPrefab>();
    // The row node is itself the parent of its chips.
    row._filterGroup = root.get();
    row.horizontalLayoutGroup = &layout;
    return root;
  });
}

Prefab<FilterServicesActivitiesPrefab> FilterChipTemplate(const skin::UIData& skin,
                                                          catalogue::FilterDocks& filterDocks) {
  return Prefab<FilterServicesActivitiesPrefab>([&skin, &filterDocks](engine::Runtime& runtime) {
    auto root = engine::Node::Create(runtime, "FilterChip");
    root->SetSizeDelta({0.0F, kChipHeight});
    engine::Image& face = look::Picture(*root, skin, skin::SpriteSheet::Default, ColorSheet::White, kChipHeight / 2);
    auto& layout = root->AddComponent<engine::HorizontalLayoutGroup>();
    layout.padding = {kChipPadding, kChipPadding, 0.0F, 0.0F};
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    // The chip's width follows its name plus the padding, so it is unknown until a layout pass has
    // run; WaitForSize waits for that before the chip looks for a row.
    auto& fitter = root->AddComponent<engine::ContentSizeFitter>();
    fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& height = root->AddComponent<engine::LayoutElement>();
    height.minHeight = height.preferredHeight = kChipHeight;

    // The selected face lies over the white one and under the name, outside the chip's layout.
    engine::Node& selected = root->CreateChild("Selected");
    selected.Stretch();
    selected.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    // Leaves presses to the white face beneath, which is the button's target graphic.
    look::Picture(selected, skin, skin::SpriteSheet::Default, ColorSheet::Yellow, kChipHeight / 2).raycastTarget =
        false;
    auto& selectedGroup = selected.AddComponent<engine::CanvasGroup>();
    // Alpha 0 matches the component's initial isActive of false and is where the "ActiveFilter"
    // clip starts.
    selectedGroup.alpha = 0.0F;
    selectedGroup.blocksRaycasts = false;

    engine::Node& name = root->CreateChild("ServiceName");
    engine::Text& label = look::Label(name, skin, skin::FontSheet::RobotoMedium, skin::FontSizes::Text34,
                                      ColorSheet::Blue, engine::TextAnchor::MiddleCenter);

    auto& clips = root->AddComponent<engine::Animation>();
    clips.AddClip(PaintClip("ActiveFilter", 0.0F, 1.0F, 1.06F));
    clips.AddClip(PaintClip("DesactiveFilter", 1.0F, 0.0F, 0.96F));

    auto& chip = root->AddComponent<FilterServicesActivitiesPrefab>();
    chip.filterDocks = &filterDocks;
    chip.horizontalLayoutGroup = &layout;
    chip.serviceName = &label;
    chip.rectTransformDockService = &name;
    chip.filterAnimation = &clips;
    chip.filterHorizontalLayoutGroupPrefab = FilterRowTemplate();
    auto& button = root->AddComponent<engine::Button>();
    button.targetGraphic = &face;
    button.onClick.AddListener([&chip] { chip.Press_Filter(); });
    return root;
  });
}

}  // namespace screens
