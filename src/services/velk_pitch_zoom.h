// VelkPitchZoom: the full-screen picture viewer over a screen. It is shown and hidden by the clips
// "ShowBigImage" and "HideBigImage", which drive its canvas group, and it counts as open only while
// that group's alpha is exactly 1, so a back key during a fade is not taken as closing it. The
// zoomable area inside it is a ZoomPitch; AddVelkPitchZoom (velk_pitch_zoom_template.h) authors both.
#pragma once

#include <memory>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/links.h"
#include "engine/texture.h"
#include "engine/widgets.h"
#include "services/zoom_pitch.h"

namespace services {

class VelkPitchZoom : public engine::Behaviour {
 public:
  static constexpr const char* kShowClip = "ShowBigImage";
  static constexpr const char* kHideClip = "HideBigImage";

  // --- Authored values ------------------------------------------------------------------------------
  ZoomPitch* zoomPitch = nullptr;
  engine::Animation* bigImageAnimation = nullptr;
  engine::CanvasGroup* bigImageCanvasGroup = nullptr;
  engine::Image* image = nullptr;
  engine::Node* loading = nullptr;
  // The clip player, checked when the viewer is built (AddVelkPitchZoom); the rest may be absent.
  void RequireLinks(engine::LinkCheck& check) const;

  // Opens on the picture at zoom 1; the loading indicator shows when isLoading.
  void Show(std::shared_ptr<engine::Sprite> sprite, bool isLoading);
  // The picture stays in the image.
  void Hide();
  [[nodiscard]] bool IsActive() const;
  // Hides the viewer when it is open; whether it was. The screens' back key and their
  // Hide_ZoomImage close an open viewer before anything else.
  bool HideIfOpen();

 private:
  // The picture's rectangle: the sprite fitted inside the viewer, keeping its aspect.
  void FitImage(const engine::Sprite* sprite);
};

}  // namespace services
