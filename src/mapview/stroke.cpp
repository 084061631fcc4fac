/*
 * Draws one segment with round ends by measuring how far each nearby pixel centre lies from it.
 * The work narrows in steps: the whole segment against the grid, then its bounding box, then the
 * columns it can reach in each row. Cells keep the larger of their old and new coverage, so
 * segments may be drawn in any order.
 */
#include "mapview/stroke.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mapview {

void StrokeSegment(CoverageGrid grid, WorldPoint a, WorldPoint b, double halfWidth) {
  const double reach = halfWidth + 0.5;
  const double width = grid.width;
  const double height = grid.height;
  // An empty grid must leave here too, since the clamps below need size - 1 to be at least 0.
  if (grid.width <= 0 || grid.height <= 0 || std::max(a.x, b.x) < -reach || std::min(a.x, b.x) > width + reach ||
      std::max(a.y, b.y) < -reach || std::min(a.y, b.y) > height + reach) {
    return;
  }
  // Pixels whose centre may lie within reach, clamped before the cast so far points stay in range.
  const auto first = [](double v, double size) { return static_cast<int>(std::clamp(std::floor(v - 0.5), 0.0, size - 1)); };
  // Rounding outward may take in one pixel too many: 3.2 gives pixel 3, whose centre is 3.5. Such
  // a pixel just gets coverage 0.
  const auto last = [](double v, double size) { return static_cast<int>(std::clamp(std::ceil(v - 0.5), 0.0, size - 1)); };
  const int columnBegin = first(std::min(a.x, b.x) - reach, width);
  const int columnEnd = last(std::max(a.x, b.x) + reach, width);
  const int rowBegin = first(std::min(a.y, b.y) - reach, height);
  const int rowEnd = last(std::max(a.y, b.y) + reach, height);
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  for (int row = rowBegin; row <= rowEnd; ++row) {
    const double py = row + 0.5;
    // Only the part of the segment within reach of the row, widened by the reach, can cover its
    // pixels: a slanted line visits its own width, not its whole bounding box.
    double tFirst = 0.0;
    double tLast = 1.0;
    // A level segment has no crossing to divide by; it is within reach of the row as a whole or
    // not at all.
    if (dy != 0.0) {
      // The sign of dy decides which edge of the band is crossed first, hence the min and max.
      // With a.y 0, dy 10, reach 1.5 and row 4 (py 4.5), t runs from 0.3 to 0.6.
      tFirst = std::max(0.0, std::min((py - reach - a.y) / dy, (py + reach - a.y) / dy));
      tLast = std::min(1.0, std::max((py - reach - a.y) / dy, (py + reach - a.y) / dy));
      if (tFirst > tLast) continue;
    } else if (std::abs(py - a.y) > reach) {
      continue;
    }
    const double xFirst = a.x + tFirst * dx;
    const double xLast = a.x + tLast * dx;
    const int rowColumnBegin = std::max(columnBegin, first(std::min(xFirst, xLast) - reach, width));
    const int rowColumnEnd = std::min(columnEnd, last(std::max(xFirst, xLast) + reach, width));
    if (rowColumnBegin > rowColumnEnd) continue;
    if (!grid.rowBegin.empty()) {
      int& begin = grid.rowBegin[static_cast<std::size_t>(row)];
      int& end = grid.rowEnd[static_cast<std::size_t>(row)];
      begin = std::min(begin, rowColumnBegin);
      // The end is exclusive, hence the + 1.
      end = std::max(end, rowColumnEnd + 1);
    }
    float* cells = grid.cells.data() + static_cast<std::ptrdiff_t>(row) * grid.width;
    for (int column = rowColumnBegin; column <= rowColumnEnd; ++column) {
      const double px = column + 0.5;
      // The nearest point of the segment, as a fraction from a to b. Clamping it rounds the ends,
      // and a segment of zero length becomes a dot around a.
      const double t =
          lengthSquared > 0.0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
      const double distance = std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
      // Coverage fades over one pixel across the stroke's edge: with halfWidth 1, a distance of
      // 0.5 gives 1, 1.0 gives 0.5 and 1.5 gives 0.
      const auto coverage = static_cast<float>(std::clamp(reach - distance, 0.0, 1.0));
      cells[column] = std::max(cells[column], coverage);
    }
  }
}

}  // namespace mapview
