// Draws the drawing layer's lines for one view of the map into a transparent texture the size of
// the view: each line anti-aliased in its colour and width, later lines over earlier ones. Only
// the pixels a line can reach are visited, and only those drawn last time are cleared, so a frame
// of a pan costs about the lines' own area.
#pragma once

#include <memory>
#include <vector>

#include "engine/texture.h"
#include "mapview/drawing_layer.h"
#include "mapview/map_transform.h"

namespace mapview {

class LineOverlay {
 public:
  LineOverlay();

  // Resizes the texture to the view (whole pixels, rounded up) and replaces its content.
  void Draw(const std::vector<DrawingLine>& lines, const MapTransform& view);
  [[nodiscard]] const std::shared_ptr<engine::Texture>& Texture() const { return texture_; }

 private:
  struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
    [[nodiscard]] bool Empty() const { return right <= left || bottom <= top; }
  };

  void Clear(const PixelBox& box);

  std::shared_ptr<engine::Texture> texture_;
  // One value per pixel, zero between lines.
  std::vector<float> coverage_;
  std::vector<PixelBox> drawn_;  // what the last drawing touched
};

}  // namespace mapview
