/*
 * Rasterises the lines one at a time: a line's segments are stroked into coverage_, its colour is
 * blended into the texture through that buffer, and the buffer is zeroed again for the next line.
 * The box visited for each line is kept in drawn_, which tells the following Draw what to clear
 * when the view's size is unchanged. On a size change the texture is resized and the coverage
 * starts afresh instead.
 */
#include "mapview/line_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "mapview/stroke.h"

namespace mapview {
namespace {

// Straight-alpha "over": the line's colour at the coverage on top of what is there.
void Blend(std::uint8_t* pixel, const engine::Color& color, float coverage) {
  // Half-transparent red (alpha 0.5) at full coverage over opaque black gives top 0.5, below 1 and
  // alpha 0.5 + 1 * 0.5 = 1; red becomes 0.5 and is stored as 128.
  const float top = std::clamp(color.a, 0.0F, 1.0F) * coverage;
  const float below = pixel[3] / 255.0F;
  const float alpha = top + below * (1.0F - top);
  // The channels are divided by alpha, so a pixel that stays fully transparent must leave here.
  if (alpha <= 0.0F) return;
  const auto channel = [&](float line, std::uint8_t under) {
    const float value = (std::clamp(line, 0.0F, 1.0F) * top + under / 255.0F * below * (1.0F - top)) / alpha;
    return static_cast<std::uint8_t>(std::lround(value * 255.0F));
  };
  pixel[0] = channel(color.r, pixel[0]);
  pixel[1] = channel(color.g, pixel[1]);
  pixel[2] = channel(color.b, pixel[2]);
  pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0F));
}

}  // namespace

LineOverlay::LineOverlay() : texture_(std::make_shared<engine::Texture>(1, 1)) {}

void LineOverlay::Clear(const PixelBox& box) {
  const int width = texture_->Width();
  std::uint8_t* pixels = texture_->MutablePixels().data();
  for (int row = box.top; row < box.bottom; ++row) {
    const std::size_t start = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(box.left)) * 4;
    std::fill(pixels + start, pixels + start + static_cast<std::size_t>(box.right - box.left) * 4, std::uint8_t{0});
  }
}

void LineOverlay::Draw(const std::vector<DrawingLine>& lines, const MapTransform& view) {
  const int width = std::max(1, static_cast<int>(std::ceil(view.ViewSize().x)));
  const int height = std::max(1, static_cast<int>(std::ceil(view.ViewSize().y)));
  if (texture_->Width() != width || texture_->Height() != height) {
    texture_->Resize(width, height);
    coverage_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0F);
  } else {
    // These boxes were clamped to the size of the last drawing, so they index the texture
    // correctly only while that size holds.
    for (const PixelBox& box : drawn_) Clear(box);
  }
  drawn_.clear();
  std::uint8_t* pixels = texture_->MutablePixels().data();
  std::vector<WorldPoint> points;
  for (const DrawingLine& line : lines) {
    if (line.points.empty()) continue;
    points.clear();
    for (const GeoPosition& p : line.points) {
      const engine::Vec2 v = view.ViewPoint(p);
      points.push_back({v.x, v.y});
    }
    const double halfWidth = std::max(0.0F, line.width) / 2.0;
    // The pixels the line can touch: its points' box grown by its reach, within the view.
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(), [](auto& p, auto& q) { return p.x < q.x; });
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(), [](auto& p, auto& q) { return p.y < q.y; });
    // The extra pixel leaves room for the soft edge. Width 3 and x from 10.2 to 20.7 give a reach
    // of 2.5, hence columns 7 up to, not including, 24.
    const double reach = halfWidth + 1.0;
    // Clamped while still a double: a point far outside the view may not fit an int.
    const auto clampTo = [](double v, int size) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size))); };
    const PixelBox box{clampTo(std::floor(minX->x - reach), width), clampTo(std::floor(minY->y - reach), height),
                       clampTo(std::ceil(maxX->x + reach), width), clampTo(std::ceil(maxY->y + reach), height)};
    // A line wholly out of view is dropped before it is stroked, since no loop below would reset
    // its coverage.
    if (box.Empty()) continue;
    const CoverageGrid grid{coverage_, width, height};
    // A line of one point has no pairs for the loop below, so this zero-length segment is the only
    // stroke it gets.
    StrokeSegment(grid, points.front(), points.front(), halfWidth);
    for (std::size_t i = 1; i < points.size(); ++i) StrokeSegment(grid, points[i - 1], points[i], halfWidth);
    for (int row = box.top; row < box.bottom; ++row) {
      const std::size_t rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
      for (int column = box.left; column < box.right; ++column) {
        const std::size_t i = rowStart + static_cast<std::size_t>(column);
        // Blending waits until all segments are in the buffer, so each pixel takes the colour once
        // per line and a translucent line does not darken where its segments meet.
        if (coverage_[i] > 0.0F) Blend(pixels + i * 4, line.color, coverage_[i]);
        // Left at zero for the next line.
        coverage_[i] = 0.0F;
      }
    }
    drawn_.push_back(box);
  }
  texture_->Apply();
}

}  // namespace mapview
