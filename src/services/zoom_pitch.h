// ZoomPitch: the zoomable scroll area of the picture viewer. Two fingers pinch the content's
// uniform scale between _minZoom and _maxZoom, the mouse wheel multiplies it, and a drag pans the
// picture unless a pinch is under way or has not yet ended with every finger lifted (blockPan), so
// lifting one finger of a pinch does not make the picture jump. The run time always reports every
// touch, so there is no multi-touch switch to turn on.
//
// The content is centred in the viewport (anchors and pivot at the centre) and scales about its
// pivot; panning keeps a picture larger than the viewport covering it, and a smaller one centred.
#pragma once

#include "engine/math.h"
#include "engine/widgets.h"

namespace services {

class ZoomPitch : public engine::ScrollView {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  float _minZoom = 0.5F;
  float _maxZoom = 4.0F;
  float _mouseWheelSensitivity = 1.0F;

  // --- State ----------------------------------------------------------------------------------------
  float _currentZoom = 1.0F;
  bool _isPinching = false;
  // Finger distance when the pinch began, in the content's parent units.
  float _startPinchDist = 0.0F;
  float _startPinchZoom = 0.0F;
  bool blockPan = false;

  // Zoom 1, applied at once; the picture centred again.
  void Init();
  void OnPinchStart();
  void OnPinch();
  // The distance of two screen points in the content's own (unscaled) coordinates.
  [[nodiscard]] float Distance(engine::Vec2 pos1, engine::Vec2 pos2) const;

  void OnDrag(engine::Vec2 position, engine::Vec2 delta) override;
  // The wheel zooms (read once per frame in Update); it never scrolls the picture.
  bool OnScroll(engine::Vec2 position, float amount) override;

 protected:
  void Update() override;
  // Pinches and the wheel move it, in the frames that bring them.
  [[nodiscard]] double UpdateDueIn() const override { return engine::kNever; }

 private:
  void ApplyZoom();
  // Moves the content by the delta (screen units), within the pan limits of the current scale.
  void Pan(engine::Vec2 delta);
  [[nodiscard]] engine::Node& View() const;
};

}  // namespace services
