/*
 * Keeps the lines in one vector and raises onChanged only after that vector has changed, so
 * listeners already read the new state.
 */
#include "mapview/drawing_layer.h"

#include <utility>

namespace mapview {

int DrawingLayer::AddLine(std::vector<GeoPosition> points, engine::Color color, float width) {
  lines_.push_back({std::move(points), color, width});
  onChanged.Invoke();
  return Count() - 1;
}

void DrawingLayer::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return;
  lines_.erase(lines_.begin() + index);
  onChanged.Invoke();
}

}  // namespace mapview
