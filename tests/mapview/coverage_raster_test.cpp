/*
 * Checks the raster that turns polygon edges into the covered fraction of each pixel. Shapes are
 * fed in edge by edge, and the resolved grid is compared with areas and fractions worked out by
 * hand. The last test reads the same shapes row by row, expects the same values as the full
 * resolve, and confirms that reading the rows empties the raster for reuse.
 */
#include "mapview/coverage_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace mapview {
namespace {

struct Point {
  double x;
  double y;
};

std::vector<float> Fill(const std::vector<std::vector<Point>>& rings, int width = 16, int height = 16) {
  CoverageRaster raster(width, height);
  for (const auto& ring : rings) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const Point& a = ring[i];
      // The modulo closes the ring, so the point lists do not repeat their first point: with four
      // points, the last edge joins point 3 to point 0.
      const Point& b = ring[(i + 1) % ring.size()];
      raster.AddEdge(a.x, a.y, b.x, b.y);
    }
  }
  return raster.Resolve();
}

// The row stride is fixed at 16, so this fits only grids of the default width.
float At(const std::vector<float>& coverage, int x, int y) { return coverage[static_cast<std::size_t>(y) * 16 + x]; }

// The 0.0 start value makes the sum a double; starting from an integer 0 would cut off the
// fraction at each step.
double Total(const std::vector<float>& coverage) { return std::accumulate(coverage.begin(), coverage.end(), 0.0); }

struct AreaCase {
  const char* name;
  std::vector<std::vector<Point>> rings;
  double area;  // of the part inside the 16 x 16 grid
};

TEST(CoverageRasterTest, CoveredAreaIsExact) {
  // Both turns of the square must give the same positive area, while a hole is taken away because
  // it turns against its outer ring. For the slanted edge off the right border, the whole triangle
  // is 64, the tip past x = 16 is 8 wide and 4 high, so 16 is lost and 48 remains.
  const std::vector<AreaCase> cases = {
      {"square on fractions", {{{2.25, 3.5}, {9.75, 3.5}, {9.75, 8.5}, {2.25, 8.5}}}, 7.5 * 5.0},
      {"clockwise square", {{{2.25, 8.5}, {9.75, 8.5}, {9.75, 3.5}, {2.25, 3.5}}}, 7.5 * 5.0},
      {"thin diagonal triangle", {{{0.3, 0.2}, {15.6, 14.9}, {0.3, 14.9}}}, 0.5 * 15.3 * 14.7},
      {"off every border", {{{-40.0, -30.0}, {50.0, -30.0}, {50.0, 70.0}, {-40.0, 70.0}}}, 256.0},
      {"off the left and top", {{{-20.0, -5.0}, {4.5, -5.0}, {4.5, 2.25}, {-20.0, 2.25}}}, 4.5 * 2.25},
      {"slanted edge off the right border", {{{8.0, 2.0}, {24.0, 10.0}, {8.0, 10.0}}}, 48.0},
      {"slanted edge off the left border", {{{-8.0, 2.0}, {8.0, 10.0}, {-8.0, 10.0}}}, 16.0},
      {"wholly right of the grid", {{{17.0, 2.0}, {30.0, 2.0}, {30.0, 10.0}}}, 0.0},
      {"hole of opposite turn",
       {{{1.0, 1.0}, {15.0, 1.0}, {15.0, 15.0}, {1.0, 15.0}}, {{4.5, 4.5}, {4.5, 11.5}, {11.5, 11.5}, {11.5, 4.5}}},
       14.0 * 14.0 - 7.0 * 7.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Total(Fill(c.rings)), c.area, 1e-3) << c.name;
  }
}

TEST(CoverageRasterTest, EdgePixelsGetTheirFraction) {
  const auto coverage = Fill({{{2.25, 3.5}, {9.75, 3.5}, {9.75, 8.5}, {2.25, 8.5}}});
  EXPECT_NEAR(At(coverage, 5, 5), 1.0F, 1e-5);
  // The square starts at x = 2.25, so column 2 is covered for 0.75 of its width. Row 3 is covered
  // from 3.5, for half its height, and the corner pixel gets the product, 0.75 * 0.5 = 0.375.
  EXPECT_NEAR(At(coverage, 2, 5), 0.75F, 1e-5);
  EXPECT_NEAR(At(coverage, 9, 5), 0.75F, 1e-5);
  EXPECT_NEAR(At(coverage, 5, 3), 0.5F, 1e-5);
  EXPECT_NEAR(At(coverage, 2, 3), 0.375F, 1e-5);
  EXPECT_FLOAT_EQ(At(coverage, 1, 5), 0.0F);
  EXPECT_FLOAT_EQ(At(coverage, 10, 5), 0.0F);

  // A shape that begins left of the grid covers the first columns fully.
  const auto left = Fill({{{-30.0, 0.0}, {3.5, 0.0}, {3.5, 16.0}, {-30.0, 16.0}}});
  EXPECT_NEAR(At(left, 0, 7), 1.0F, 1e-5);
  EXPECT_NEAR(At(left, 3, 7), 0.5F, 1e-5);
  EXPECT_FLOAT_EQ(At(left, 4, 7), 0.0F);

  // A diagonal half-plane through pixel corners: the pixels it cuts are half covered.
  const auto diagonal = Fill({{{0.0, 0.0}, {16.0, 16.0}, {0.0, 16.0}}});
  EXPECT_NEAR(At(diagonal, 6, 6), 0.5F, 1e-5);
  EXPECT_NEAR(At(diagonal, 6, 7), 1.0F, 1e-5);
  EXPECT_FLOAT_EQ(At(diagonal, 7, 6), 0.0F);
}

// Row by row, as TakeRow visits it: the coverage of every column, carried over the columns it
// skips.
std::vector<float> Taken(CoverageRaster& raster, int width, int height) {
  std::vector<float> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    int next = 0;
    float carried = 0.0F;
    float* out = coverage.data() + static_cast<std::ptrdiff_t>(row) * width;
    raster.TakeRow(row, [&](int column, float value) {
      EXPECT_GE(column, next) << "columns come left to right, each once";
      EXPECT_LT(column, width);
      // Columns passed over since the last call take the last value. If calls come for column 3
      // with 1.0 and then column 9 with 0.75, columns 4 to 8 become 1.0.
      std::fill(out + next, out + column, carried);
      out[column] = carried = value;
      next = column + 1;
    });
    // No call marks the end of a row, so the last value is carried to the right border. A row with
    // no calls stays at zero.
    std::fill(out + next, out + width, carried);
  }
  return coverage;
}

TEST(CoverageRasterTest, TakingRowsGivesWhatResolveGivesAndLeavesTheRasterClean) {
  const std::vector<std::vector<std::vector<Point>>> shapes = {
      {{{2.25, 3.5}, {9.75, 3.5}, {9.75, 8.5}, {2.25, 8.5}}},
      {{{-30.0, 0.0}, {3.5, 0.0}, {3.5, 16.0}, {-30.0, 16.0}}},
      {{{8.0, 2.0}, {24.0, 10.0}, {8.0, 10.0}}},
      {{{0.3, 0.2}, {15.6, 14.9}, {0.3, 14.9}}},
      {{{1.0, 1.0}, {15.0, 1.0}, {15.0, 15.0}, {1.0, 15.0}}, {{4.5, 4.5}, {4.5, 11.5}, {11.5, 11.5}, {11.5, 4.5}}},
  };
  // One raster reused for every shape, in a grid wider than one word of row bits.
  constexpr int kWidth = 70;
  // Lives through all the shapes, so anything one shape left behind would show up in the next
  // one's coverage.
  CoverageRaster reused(kWidth, 16);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    CoverageRaster fresh(kWidth, 16);
    // Both rasters get the same edges; fresh shows what the shape should give without any earlier
    // use.
    for (CoverageRaster* raster : {&fresh, &reused}) {
      for (const auto& ring : shapes[i]) {
        for (std::size_t k = 0; k < ring.size(); ++k) {
          const Point& a = ring[k];
          const Point& b = ring[(k + 1) % ring.size()];
          // Shifted right, so the shapes also cross into the second word of row bits.
          raster->AddEdge(a.x + 56.0, a.y, b.x + 56.0, b.y);
        }
      }
    }
    // Resolve comes before the rows are taken, because taking clears them. It must itself leave
    // the data in place, since fresh is read again two lines on. The comparison is exact, so both
    // ways of reading have to produce equal floats.
    const std::vector<float> resolved = fresh.Resolve();
    EXPECT_EQ(Taken(reused, kWidth, 16), resolved) << "shape " << i;
    EXPECT_EQ(Taken(fresh, kWidth, 16), resolved) << "shape " << i;
    EXPECT_EQ(Total(fresh.Resolve()), 0.0) << "taking the rows clears them";
  }
}

}  // namespace
}  // namespace mapview
