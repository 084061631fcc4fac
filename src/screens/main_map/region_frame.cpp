/*
 * Finds a zoom and centre by trial: from the largest zoom down, BoxAt projects the positions to
 * world pixels and adds the pointers' reach, and the first box that fits the inset area wins. The
 * box is then centred in that area by shifting the view's centre.
 */
#include "screens/main_map/region_frame.h"

#include <algorithm>
#include <limits>

namespace screens {
namespace {

// The positions' box in world pixels at a zoom, widened by the pointers' reach.
struct Box {
  double left = std::numeric_limits<double>::max();
  double top = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  double bottom = std::numeric_limits<double>::lowest();
};

Box BoxAt(const std::vector<mapview::GeoPosition>& positions, int zoom, const PointerReach& reach) {
  Box box;
  for (const mapview::GeoPosition& p : positions) {
    const mapview::WorldPoint w = mapview::ToWorld(p, zoom);
    box.left = std::min(box.left, w.x);
    box.right = std::max(box.right, w.x);
    box.top = std::min(box.top, w.y);
    box.bottom = std::max(box.bottom, w.y);
  }
  const double scale = reach.scale ? reach.scale(zoom) : 1.0;
  box.left -= reach.side * scale;
  box.right += reach.side * scale;
  // Pointers stand on their positions, so only the top grows; the bottom stays.
  box.top -= reach.above * scale;
  return box;
}

}  // namespace

MapFrame FramePositions(const std::vector<mapview::GeoPosition>& positions, engine::Vec2 viewSize,
                        const engine::Padding& insets, int minZoom, int maxZoom, const PointerReach& reach) {
  const double areaWidth = viewSize.x - insets.left - insets.right;
  const double areaHeight = viewSize.y - insets.top - insets.bottom;
  int zoom = maxZoom;
  // minZoom itself is not tested, so it is the answer when nothing above it fits.
  for (; zoom > minZoom; --zoom) {
    const Box box = BoxAt(positions, zoom, reach);
    if (box.right - box.left <= areaWidth && box.bottom - box.top <= areaHeight) break;
  }
  const Box box = BoxAt(positions, zoom, reach);
  // The box's middle goes to the area's middle; the view's centre is where that puts it.
  const double areaMiddleX = insets.left + areaWidth / 2.0;
  const double areaMiddleY = insets.top + areaHeight / 2.0;
  // With a view 1000 wide and a left inset of 200 the area's middle is 600, so the centre moves by
  // 500 - 600 = -100.
  const mapview::WorldPoint centre{(box.left + box.right) / 2.0 + (viewSize.x / 2.0 - areaMiddleX),
                                   (box.top + box.bottom) / 2.0 + (viewSize.y / 2.0 - areaMiddleY)};
  return {mapview::FromWorld(centre, zoom), zoom};
}

}  // namespace screens
