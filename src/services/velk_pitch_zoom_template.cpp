/*
 * Builds the picture viewer's node tree in code, with its fade clips, and wires it together. The
 * root carries the canvas group and the clip player; below it come the zoomable area, the loading
 * line and the close button. The VelkPitchZoom component is added last, because it takes pointers
 * to those pieces, and its links are verified once they are all set.
 */
#include "services/velk_pitch_zoom_template.h"

#include <vector>

#include "engine/animation.h"
#include "engine/links.h"
#include "engine/widgets.h"
#include "localisation/translate_text.h"
#include "services/zoom_pitch.h"
#include "skin/ui_data_link.h"

namespace services {

namespace {

using engine::ClipProperty;

constexpr float kCloseButtonSize = 132.0F;
constexpr float kMargin = 48.0F;

// Keeps from until 99.9 % of the fade and reaches to at its end: for 1 to 0 over 0.25 s the value
// is still 1 at 0.24975 s.
std::vector<engine::Keyframe> HoldThenSwitch(float from, float to) {
  return {{0.0F, from}, {kBigImageFadeSeconds * 0.999F, from}, {kBigImageFadeSeconds, to}};
}

engine::AnimationClip ShowClip() {
  engine::AnimationClip clip{VelkPitchZoom::kShowClip, kBigImageFadeSeconds, {}, {}};
  // The last alpha key must be exactly 1, since IsActive compares with 1.0F.
  clip.Track(ClipProperty::GroupAlpha, {{0.0F, 0.0F}, {kBigImageFadeSeconds, 1.0F}})
      .Track(ClipProperty::GroupInteractable, {{0.0F, 1.0F}})
      .Track(ClipProperty::GroupBlocksRaycasts, {{0.0F, 1.0F}});
  return clip;
}

engine::AnimationClip HideClip() {
  engine::AnimationClip clip{VelkPitchZoom::kHideClip, kBigImageFadeSeconds, {}, {}};
  // Touches stay blocked while the picture is still fading, so none falls through to the screen
  // beneath it.
  clip.Track(ClipProperty::GroupAlpha, {{0.0F, 1.0F}, {kBigImageFadeSeconds, 0.0F}})
      .Track(ClipProperty::GroupInteractable, {{0.0F, 0.0F}})
      .Track(ClipProperty::GroupBlocksRaycasts, HoldThenSwitch(1.0F, 0.0F));
  return clip;
}

}  // namespace

VelkPitchZoom& AddVelkPitchZoom(engine::Node& screenRoot, const skin::UIData& skin) {
  engine::Node& root = screenRoot.CreateChild("VelkPitchZoom");
  root.Stretch();
  auto& group = root.AddComponent<engine::CanvasGroup>();
  // The same state that the hide clip ends in, set by hand because no clip has played yet.
  group.alpha = 0.0F;
  group.interactable = false;
  group.blocksRaycasts = false;
  auto& player = root.AddComponent<engine::Animation>();
  player.AddClip(ShowClip());
  player.AddClip(HideClip());

  engine::Node& area = root.CreateChild("ZoomArea");
  area.Stretch();
  area.AddComponent<engine::Image>();
  area.AddComponent<skin::UIImageD>(&skin, skin::SpriteSheet::Default, skin::ColorSheet::Black);
  area.AddComponent<engine::RectMask>();
  auto& zoom = area.AddComponent<ZoomPitch>();
  zoom.vertical = true;
  zoom.horizontal = true;
  zoom.inertia = false;

  engine::Node& content = area.CreateChild("Content");
  // A starting size only: FitImage replaces it when Show gets a usable sprite.
  content.PlaceAt({0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {1080.0F, 720.0F});
  zoom.content = &content;
  zoom.viewport = &area;
  engine::Node& picture = content.CreateChild("BigImage");
  picture.Stretch();
  auto& image = picture.AddComponent<engine::Image>();
  image.preserveAspect = true;

  engine::Node& loading = root.CreateChild("Loading");
  // y grows downwards, so anchor 1 with -96 lies 96 above the bottom edge.
  loading.PlaceAt({0.5F, 1.0F}, {0.5F, 1.0F}, {0.0F, -2.0F * kMargin}, {720.0F, 80.0F});
  auto& loadingText = loading.AddComponent<engine::Text>();
  loadingText.alignment = engine::TextAnchor::MiddleCenter;
  loading.AddComponent<skin::UIText>(&skin, skin::FontSheet::RobotoMedium, skin::FontSizes::Text40,
                                     skin::ColorSheet::White);
  loading.AddComponent<localisation::TranslateText>("LOADING");
  loading.SetActive(false);

  engine::Node& close = root.CreateChild("CloseBigImage");
  close.PlaceAt({1.0F, 0.0F}, {1.0F, 0.0F}, {-kMargin, 2.0F * kMargin}, {kCloseButtonSize, kCloseButtonSize});
  auto& face = close.AddComponent<engine::Image>();
  // Half of the side, 66 of 132, turns the square into a circle.
  face.cornerRadius = kCloseButtonSize / 2.0F;
  close.AddComponent<skin::UIImageD>(&skin, skin::SpriteSheet::Default, skin::ColorSheet::Blue);
  auto& button = close.AddComponent<engine::Button>();
  button.targetGraphic = &face;
  engine::Node& icon = close.CreateChild("Icon");
  icon.Stretch(22.0F, 22.0F, 22.0F, 22.0F);
  // The icon lies over the face and must not catch the taps meant for the button.
  icon.AddComponent<engine::Image>().raycastTarget = false;
  icon.AddComponent<skin::UIImageD>(&skin, skin::SpriteSheet::Close, skin::ColorSheet::White);

  auto& viewer = root.AddComponent<VelkPitchZoom>();
  viewer.zoomPitch = &zoom;
  viewer.bigImageAnimation = &player;
  viewer.bigImageCanvasGroup = &group;
  viewer.image = &image;
  viewer.loading = &loading;
  // The listener keeps a reference, so the viewer must exist for as long as the button can be
  // clicked.
  button.onClick.AddListener([&viewer] { viewer.Hide(); });
  engine::VerifyLinks(viewer, "The picture viewer of " + screenRoot.Name());
  return viewer;
}

}  // namespace services
