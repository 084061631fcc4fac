// The map's drawing layer: lines through geographic positions, each with a colour and a width in
// pixels, drawn by the tile map over its tiles (and under its markers). Elements are numbered in
// the order they were added; removing one renumbers the rest.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "mapview/web_mercator.h"

namespace mapview {

struct DrawingLine {
  std::vector<GeoPosition> points;
  engine::Color color;
  float width = 1.0F;
};

class DrawingLayer : public engine::Behaviour {
 public:
  // Returns the new line's index.
  int AddLine(std::vector<GeoPosition> points, engine::Color color, float width);
  // An index out of range does nothing.
  void RemoveAt(int index);

  [[nodiscard]] int Count() const { return static_cast<int>(lines_.size()); }
  [[nodiscard]] const std::vector<DrawingLine>& Lines() const { return lines_; }

  // Raised after every change of the elements.
  engine::Event<> onChanged;

 private:
  std::vector<DrawingLine> lines_;
};

}  // namespace mapview
