// Sits on the layer of the dock pointers and hands the drags and the wheel that start on a pointer
// to the map under it, so the map pans, glides and zooms under a finger that lands on a pointer as
// it does anywhere else. Taps still reach the pointer; the arrow keys
// pan the map when the keyboard focus is on a pointer.
#pragma once

#include "engine/math.h"
#include "engine/widgets.h"

namespace screens {

class MapDragRelay : public engine::DragHandler {
 public:
  void OnBeginDrag(engine::Vec2 position) override;
  void OnDrag(engine::Vec2 position, engine::Vec2 delta) override;
  void OnEndDrag(engine::Vec2 position) override;
  bool OnScroll(engine::Vec2 position, float amount) override;
  bool OnPan(engine::Vec2 delta) override;
};

}  // namespace screens
