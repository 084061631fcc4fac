// Anti-aliased polygon fill by exact area coverage: every directed edge of a closed outline adds
// its signed area to an accumulation row, and a running sum along each row gives how much of each
// pixel lies inside. Outlines may run off the grid in any direction; rings of opposite orientation
// cancel, so a hole drawn clockwise inside a counter-clockwise ring stays empty.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mapview {

class CoverageRaster {
 public:
  CoverageRaster(int width, int height);

  // One edge of a closed outline, in pixel units: pixel (i, j) is the square [i, i+1) x [j, j+1).
  void AddEdge(double x0, double y0, double x1, double y1);

  // Row-major coverage in 0..1, width * height values.
  [[nodiscard]] std::vector<float> Resolve() const;

  // Runs along one row and clears it, so the raster can take the next outline without a pass
  // over all of it: visit(column, coverage) for each visible column an edge wrote to, left to
  // right. Between them the coverage stays that of the last column visited (0 before the first),
  // exactly as Resolve gives it.
  template <typename Visit>
  void TakeRow(int row, Visit&& visit);

 private:
  // Adds an edge that lies inside [0, width] x [0, height].
  void Accumulate(double x0, double y0, double x1, double y1);
  // Records that cells [begin, end) of the row were written.
  void MarkTouched(int row, int begin, int end);

  int width_;
  int height_;
  int stride_;  // width + 2: an edge on the right border spills into the two extra cells
  std::vector<float> cells_;
  // Per row, one bit for each cell written since the row was last taken.
  static constexpr int kBitsPerWord = 64;
  [[nodiscard]] std::uint64_t* TouchedWords(int row) {
    return touched_.data() + static_cast<std::ptrdiff_t>(row) * wordsPerRow_;
  }
  int wordsPerRow_;
  std::vector<std::uint64_t> touched_;
};

template <typename Visit>
void CoverageRaster::TakeRow(int row, Visit&& visit) {
  float* cells = cells_.data() + static_cast<std::ptrdiff_t>(row) * stride_;
  std::uint64_t* words = TouchedWords(row);
  float sum = 0.0F;
  for (int word = 0; word < wordsPerRow_; ++word) {
    for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1) {
      const int column = word * kBitsPerWord + std::countr_zero(bits);
      if (column < width_) {
        sum += cells[column];
        visit(column, std::min(1.0F, std::abs(sum)));
      }
      cells[column] = 0.0F;
    }
    words[word] = 0;
  }
}

}  // namespace mapview
