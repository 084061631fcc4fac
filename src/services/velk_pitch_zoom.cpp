/*
 * Plays the fade clips of a picture viewer and sizes its content to each new picture. Show resets
 * the zoom before FitImage writes the content size that the zoom area works on. The clip player is
 * needed; every other link is tested before use.
 */
#include "services/velk_pitch_zoom.h"

#include <algorithm>

#include "engine/node.h"

namespace services {

void VelkPitchZoom::RequireLinks(engine::LinkCheck& check) const {
  check.Require("bigImageAnimation", bigImageAnimation);
}

void VelkPitchZoom::Show(std::shared_ptr<engine::Sprite> sprite, bool isLoading) {
  if (zoomPitch != nullptr) zoomPitch->Init();
  bigImageAnimation->Play(kShowClip);
  // Must come before the move below, which leaves sprite empty.
  FitImage(sprite.get());
  if (image != nullptr) image->SetSprite(std::move(sprite));
  if (loading != nullptr) loading->SetActive(isLoading);
}

void VelkPitchZoom::Hide() { bigImageAnimation->Play(kHideClip); }

bool VelkPitchZoom::IsActive() const { return bigImageCanvasGroup != nullptr && bigImageCanvasGroup->alpha == 1.0F; }

bool VelkPitchZoom::HideIfOpen() {
  if (!IsActive()) return false;
  Hide();
  return true;
}

void VelkPitchZoom::FitImage(const engine::Sprite* sprite) {
  if (zoomPitch == nullptr || zoomPitch->content == nullptr || sprite == nullptr) return;
  const engine::Node& view = zoomPitch->viewport != nullptr ? *zoomPitch->viewport : zoomPitch->GetNode();
  const engine::Vec2 room = view.Size();
  if (sprite->rect.width <= 0 || sprite->rect.height <= 0 || room.x <= 0 || room.y <= 0) return;
  // The smaller ratio keeps both sides inside: 2000 x 1000 in 1000 x 800 gives min(0.5, 0.8) =
  // 0.5, so 1000 x 500.
  const float fit = std::min(room.x / sprite->rect.width, room.y / sprite->rect.height);
  zoomPitch->content->SetSizeDelta({sprite->rect.width * fit, sprite->rect.height * fit});
}

}  // namespace services
