/*
 * Chooses greedily which name pills can be shown together. VisibleDockNames ranks the pills and
 * walks them from the highest rank, while ShownPills keeps the accepted rectangles in a hash grid
 * for quick overlap tests. Nothing is kept between calls.
 */
#include "screens/main_map/dock_names.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace screens {
namespace {

// Strict comparisons: a pill ending at 50 and one starting at 50 touch but do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() && b.Top() < a.Bottom();
}

// The pills shown so far, filed by the cells of a grid they touch, so that a pill is compared only
// with those near it.
class ShownPills {
 public:
  explicit ShownPills(float cell) : cell_(cell) {}

  [[nodiscard]] bool Collides(const engine::Rect& rect) const {
    bool hit = false;
    ForCells(rect, [&](long long key) {
      const auto it = cells_.find(key);
      if (it == cells_.end()) return;
      hit = hit || std::any_of(it->second.begin(), it->second.end(), [&](const engine::Rect& r) { return Overlap(r, rect); });
    });
    return hit;
  }
  void Add(const engine::Rect& rect) {
    ForCells(rect, [&](long long key) { cells_[key].push_back(rect); });
  }

 private:
  template <class F>
  void ForCells(const engine::Rect& rect, F&& f) const {
    // Rounds down, not towards zero: with cells of 100, -30 belongs to cell -1.
    const auto first = [this](float v) { return static_cast<long long>(std::floor(v / cell_)); };
    for (long long x = first(rect.Left()); x <= first(rect.Right()); ++x) {
      // Should two cells share a key, the cost is extra comparisons, as Overlap still decides.
      for (long long y = first(rect.Top()); y <= first(rect.Bottom()); ++y) f(x * 1'000'003LL + y);
    }
  }

  float cell_;
  std::unordered_map<long long, std::vector<engine::Rect>> cells_;
};

}  // namespace

std::vector<bool> VisibleDockNames(const std::vector<DockNamePill>& pills, engine::Vec2 viewCentre) {
  struct Ranked {
    bool main;
    float distance;
    std::size_t index;
  };
  std::vector<Ranked> rank;
  rank.reserve(pills.size());
  // Becomes the cell size, so a pill spans about two cells per axis at most; starting at 1 avoids
  // division by zero.
  float widest = 1.0F;
  for (std::size_t i = 0; i < pills.size(); ++i) {
    const engine::Vec2 d = pills[i].rect.Center() - viewCentre;
    // Squared distances sort like real ones, so no root is needed.
    rank.push_back({pills[i].isMainDock, d.x * d.x + d.y * d.y, i});
    widest = std::max({widest, pills[i].rect.width, pills[i].rect.height});
  }
  std::stable_sort(rank.begin(), rank.end(), [](const Ranked& a, const Ranked& b) {
    if (a.main != b.main) return a.main;
    return a.distance < b.distance;
  });
  std::vector<bool> shown(pills.size(), false);
  ShownPills taken(widest);
  for (const Ranked& r : rank) {
    const engine::Rect& rect = pills[r.index].rect;
    // A hidden pill is not added, so it blocks no later one.
    if (taken.Collides(rect)) continue;
    shown[r.index] = true;
    taken.Add(rect);
  }
  return shown;
}

}  // namespace screens
