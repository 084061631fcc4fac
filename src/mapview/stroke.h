// Anti-aliased strokes into a coverage buffer: each pixel takes the coverage of its centre's
// distance from the segment. Where segments meet the stronger coverage wins rather than the sum,
// so joints look no heavier than the line. Used for the basemap's shoreline and the drawing
// layer's lines.
#pragma once

#include <span>

#include "mapview/web_mercator.h"

namespace mapview {

// A coverage grid of width x height values in 0..1, row-major; points are in pixel units, pixel
// (i, j) being the square [i, i+1) x [j, j+1). Parts of the segment off the grid are skipped.
struct CoverageGrid {
  std::span<float> cells;
  int width = 0;
  int height = 0;
  // When given (height values each), the columns [rowBegin, rowEnd) of each row are widened to
  // take in every cell the stroke writes, so a reader can skip the rest.
  std::span<int> rowBegin = {};
  std::span<int> rowEnd = {};
};

void StrokeSegment(CoverageGrid grid, WorldPoint a, WorldPoint b, double halfWidth);

}  // namespace mapview
