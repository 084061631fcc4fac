#include "screens/main_map/dock_names.h"

#include <algorithm>
#include <numeric>

namespace screens {
namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() && b.Top() < a.Bottom();
}

float DistanceSquared(engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

std::vector<bool> Visible_DockNames(const std::vector<DockNamePill>& pills, engine::Vec2 viewCentre) {
  std::vector<std::size_t> rank(pills.size());
  std::iota(rank.begin(), rank.end(), std::size_t{0});
  std::stable_sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
    if (pills[a].isMainDock != pills[b].isMainDock) return pills[a].isMainDock;
    return DistanceSquared(pills[a].rect.Center(), viewCentre) < DistanceSquared(pills[b].rect.Center(), viewCentre);
  });
  std::vector<bool> shown(pills.size(), false);
  std::vector<engine::Rect> taken;
  for (const std::size_t i : rank) {
    const bool clear =
        std::none_of(taken.begin(), taken.end(), [&](const engine::Rect& r) { return Overlap(r, pills[i].rect); });
    if (!clear) continue;
    shown[i] = true;
    taken.push_back(pills[i].rect);
  }
  return shown;
}

}  // namespace screens
