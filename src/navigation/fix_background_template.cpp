/*
 * Builds the cover node and its two clips in code. AddFixBackground gives the node a fill, a
 * canvas group and a clip player, then links the last two into the FixBackground and verifies it
 * before returning it. The clips drive the group's alpha, interactable and blocksRaycasts values
 * over the same length of time.
 */
#include "navigation/fix_background_template.h"

#include <vector>

#include "engine/animation.h"
#include "engine/links.h"
#include "engine/widgets.h"
#include "navigation/shell_look.h"

namespace navigation {
namespace {

using engine::ClipProperty;

// A switch that holds its first value for the whole clip and takes the last one at its very end.
std::vector<engine::Keyframe> SwitchAtEnd(float from, float to) {
  // With 0.25 seconds the keys stand at 0, 0.24975 and 0.25. Without the middle one the value
  // would slide from the first to the last over the whole clip.
  return {{0.0F, from}, {kFixBackgroundSeconds * 0.999F, from}, {kFixBackgroundSeconds, to}};
}

engine::AnimationClip ShowClip() {
  engine::AnimationClip clip{"Show", kFixBackgroundSeconds, {}, {}};
  // Blocking starts while the cover is still transparent, so a second tap cannot reach the screen
  // being left.
  clip.Track(ClipProperty::GroupBlocksRaycasts, {{0.0F, 1.0F}})
      .Track(ClipProperty::GroupInteractable, {{0.0F, 1.0F}})
      .Track(ClipProperty::GroupAlpha, {{0.0F, 0.0F}, {kFixBackgroundSeconds, 1.0F}})
      .Call(kFixBackgroundSeconds, "End_Animation");
  return clip;
}

engine::AnimationClip HideClip() {
  engine::AnimationClip clip{"Hide", kFixBackgroundSeconds, {}, {}};
  clip.Track(ClipProperty::GroupAlpha, {{0.0F, 1.0F}, {kFixBackgroundSeconds, 0.0F}})
      .Track(ClipProperty::GroupInteractable, SwitchAtEnd(1.0F, 0.0F))
      .Track(ClipProperty::GroupBlocksRaycasts, SwitchAtEnd(1.0F, 0.0F));
  return clip;
}

}  // namespace

FixBackground& AddFixBackground(engine::Node& screenRoot) {
  engine::Node& cover = screenRoot.CreateChild("FixBackground");
  cover.Stretch();
  look::Fill(cover, look::kNavy);
  auto& group = cover.AddComponent<engine::CanvasGroup>();
  auto& player = cover.AddComponent<engine::Animation>();
  player.AddClip(ShowClip());
  player.AddClip(HideClip());
  auto& overlay = cover.AddComponent<FixBackground>();
  overlay.animationFix = &player;
  overlay.canvasGroup = &group;
  // Must follow the two assignments above, because Show and Hide dereference the player without a
  // check.
  engine::VerifyLinks(overlay, "The overlay of " + screenRoot.Name());
  return overlay;
}

}  // namespace navigation
