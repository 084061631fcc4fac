// Anti-aliased polygon fill by exact area coverage: every directed edge of a closed outline adds
// its signed area to an accumulation row, and a running sum along each row gives how much of each
// pixel lies inside. Outlines may run off the grid in any direction; rings of opposite orientation
// cancel, so a hole drawn clockwise inside a counter-clockwise ring stays empty.
#pragma once

#include <vector>

namespace mapview {

class CoverageRaster {
 public:
  CoverageRaster(int width, int height);

  // One edge of a closed outline, in pixel units: pixel (i, j) is the square [i, i+1) x [j, j+1).
  void AddEdge(double x0, double y0, double x1, double y1);

  // Row-major coverage in 0..1, width * height values.
  [[nodiscard]] std::vector<float> Resolve() const;

 private:
  // Adds an edge that lies inside [0, width] x [0, height].
  void Accumulate(double x0, double y0, double x1, double y1);

  int width_;
  int height_;
  int stride_;  // width + 2: an edge on the right border spills into the two extra cells
  std::vector<float> cells_;
};

}  // namespace mapview
