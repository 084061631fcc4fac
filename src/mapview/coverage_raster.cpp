#include "mapview/coverage_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace mapview {

CoverageRaster::CoverageRaster(int width, int height)
    : width_(width),
      height_(height),
      stride_(width + 2),
      cells_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height), 0.0F),
      wordsPerRow_((stride_ + kBitsPerWord - 1) / kBitsPerWord),
      touched_(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height), 0) {}

void CoverageRaster::AddEdge(double x0, double y0, double x1, double y1) {
  const double w = width_;
  const double h = height_;
  if (y0 == y1 || (y0 <= 0.0 && y1 <= 0.0) || (y0 >= h && y1 >= h)) return;
  const double dx = x1 - x0;
  const double dy = y1 - y0;

  // Only the rows of the grid take area: keep the part of the edge between y = 0 and y = h.
  const double tTop = -y0 / dy;
  const double tBottom = (h - y0) / dy;
  const double tBegin = std::max(0.0, std::min(tTop, tBottom));
  const double tEnd = std::min(1.0, std::max(tTop, tBottom));
  if (tBegin >= tEnd) return;

  // Split where the edge crosses the left and right borders; each piece then lies wholly left of,
  // inside, or right of the grid, and clamping its x to the border keeps its effect on every
  // visible pixel (left: full cover of the row, right: none).
  std::array<double, 4> cuts{tBegin, tEnd, tEnd, tEnd};
  std::size_t count = 1;
  if (dx != 0.0) {
    for (const double border : {0.0, w}) {
      const double t = (border - x0) / dx;
      if (t > tBegin && t < tEnd) cuts[count++] = t;
    }
  }
  if (count == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
  cuts[count] = tEnd;
  const auto at = [&](double t) {
    return std::pair{std::clamp(x0 + t * dx, 0.0, w), std::clamp(y0 + t * dy, 0.0, h)};
  };
  for (std::size_t i = 0; i < count; ++i) {
    const auto [ax, ay] = at(cuts[i]);
    const auto [bx, by] = at(cuts[i + 1]);
    Accumulate(ax, ay, bx, by);
  }
}

void CoverageRaster::Accumulate(double x0, double y0, double x1, double y1) {
  if (y0 == y1) return;
  double direction = 1.0;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    direction = -1.0;
  }
  const double w = width_;
  const double dxdy = (x1 - x0) / (y1 - y0);
  double x = x0;
  const int rowEnd = std::min(height_, static_cast<int>(std::ceil(y1)));
  for (int row = static_cast<int>(y0); row < rowEnd; ++row) {
    float* cells = cells_.data() + static_cast<std::ptrdiff_t>(row) * stride_;
    const double rowDy = std::min(row + 1.0, y1) - std::max(static_cast<double>(row), y0);
    const double xNext = std::clamp(x + dxdy * rowDy, 0.0, w);
    const double d = rowDy * direction;
    const double left = std::min(x, xNext);
    const double right = std::max(x, xNext);
    const double leftFloor = std::floor(left);
    const double rightCeil = std::ceil(right);
    const int leftIndex = static_cast<int>(leftFloor);
    const int rightIndex = static_cast<int>(rightCeil);
    MarkTouched(row, leftIndex, std::max(rightIndex, leftIndex + 1) + 1);
    if (rightIndex <= leftIndex + 1) {
      // Within one pixel column: split the area by where the edge's midpoint falls.
      const double mid = 0.5 * (x + xNext) - leftFloor;
      cells[leftIndex] += static_cast<float>(d * (1.0 - mid));
      cells[leftIndex + 1] += static_cast<float>(d * mid);
    } else {
      // Across several columns: the triangle in the first column, equal steps in the middle
      // ones, and the rest in the last.
      const double slope = 1.0 / (right - left);
      const double leftFraction = left - leftFloor;
      const double firstArea = 0.5 * slope * (1.0 - leftFraction) * (1.0 - leftFraction);
      const double rightFraction = right - rightCeil + 1.0;
      const double lastArea = 0.5 * slope * rightFraction * rightFraction;
      cells[leftIndex] += static_cast<float>(d * firstArea);
      if (rightIndex == leftIndex + 2) {
        cells[leftIndex + 1] += static_cast<float>(d * (1.0 - firstArea - lastArea));
      } else {
        const double secondArea = slope * (1.5 - leftFraction);
        cells[leftIndex + 1] += static_cast<float>(d * (secondArea - firstArea));
        for (int column = leftIndex + 2; column < rightIndex - 1; ++column) {
          cells[column] += static_cast<float>(d * slope);
        }
        const double beforeLast = secondArea + (rightIndex - leftIndex - 3) * slope;
        cells[rightIndex - 1] += static_cast<float>(d * (1.0 - beforeLast - lastArea));
      }
      cells[rightIndex] += static_cast<float>(d * lastArea);
    }
    x = xNext;
  }
}

void CoverageRaster::MarkTouched(int row, int begin, int end) {
  std::uint64_t* words = TouchedWords(row);
  for (int column = begin; column < end; ++column) {
    words[column / kBitsPerWord] |= std::uint64_t{1} << static_cast<unsigned>(column % kBitsPerWord);
  }
}

std::vector<float> CoverageRaster::Resolve() const {
  std::vector<float> coverage(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int row = 0; row < height_; ++row) {
    const float* cells = cells_.data() + static_cast<std::ptrdiff_t>(row) * stride_;
    float* out = coverage.data() + static_cast<std::ptrdiff_t>(row) * width_;
    float sum = 0.0F;
    for (int column = 0; column < width_; ++column) {
      sum += cells[column];
      out[column] = std::min(1.0F, std::abs(sum));
    }
  }
  return coverage;
}

}  // namespace mapview
