/*
 * Builds pictures out of closures that take a point and return its signed distance to an edge. The
 * basic shapes capture their numbers by value, and the combinators move the shapes they are given
 * into a new closure, so a finished shape is a tree that owns its parts. Evaluating a point runs
 * down that tree and joins the results with min, max, negation or an offset. Costly set-up such as
 * tangents, arc ends and sines is done once while building, because the returned closure runs
 * again for every sampled point.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace icons {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0F;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Projects p onto the line and clamps to the ends, which is what gives strokes their round caps.
// For a (0,0), b (10,0) and p (13,4), t is 1.3 clamped to 1, and the distance to b is 5. When a
// equals b, t stays 0 and the segment acts as a point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = Dot(ab, ab);
  const float t = lengthSquared > 0 ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0F, 1.0F) : 0.0F;
  return (p - (a + ab * t)).Length();
}

}  // namespace

Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
  return {centre.x + radius * std::cos(degrees * kDegrees), centre.y + radius * std::sin(degrees * kDegrees)};
}

Shape Circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return (p - centre).Length() - radius; };
}

Shape Box(Vec2 centre, Vec2 halfSize, float cornerRadius) {
  // Capped at the shorter half side, so an oversized radius gives a pill: half size 50 by 10 with
  // radius 36 uses 10.
  const float r = std::min({cornerRadius, halfSize.x, halfSize.y});
  return [=](Vec2 p) {
    const float qx = std::abs(p.x - centre.x) - halfSize.x + r;
    const float qy = std::abs(p.y - centre.y) - halfSize.y + r;
    const float outside = std::hypot(std::max(qx, 0.0F), std::max(qy, 0.0F));
    // The first term measures outside the inner box, the second inside it, and at most one is
    // non-zero. At the centre of a 10 by 5 half size with r 2, q is (-8, -3), giving 0 - 3 - 2 =
    // -5, the depth to the nearest side.
    return outside + std::min(std::max(qx, qy), 0.0F) - r;
  };
}

Shape Polygon(std::vector<Vec2> points) {
  return [points = std::move(points)](Vec2 p) {
    float best = std::numeric_limits<float>::max();
    bool inside = false;
    // Starting j at the last point includes the closing edge, so callers need not repeat the first
    // point. Either winding works, but under the even-odd rule an area the outline covers twice
    // counts as outside. With no points the loop is skipped and the result is a huge positive
    // distance.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec2 a = points[i];
      const Vec2 b = points[j];
      best = std::min(best, SegmentDistance(p, a, b));
      // Even-odd crossing of a ray to the right.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
  // Each step spans 3.75 degrees, so at radius 10 the straight sides stray from the curve by only
  // about 0.005.
  constexpr int kSteps = 96;
  std::vector<Vec2> points;
  points.reserve(kSteps);
  for (int i = 0; i < kSteps; ++i) {
    const float a = 360.0F * static_cast<float>(i) / kSteps * kDegrees;
    points.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
  }
  return Polygon(std::move(points));
}

// The tip must lie outside the disc: acos has no result for a ratio above 1, and a zero distance
// cannot be divided by. With radius 3 and the tip 6 away, the tangents touch 60 degrees to either
// side.
Shape Teardrop(Vec2 centre, float radius, Vec2 tip) {
  const Vec2 toTip = tip - centre;
  const float distance = toTip.Length();
  const Vec2 u = toTip / distance;
  // The tangents from the tip touch the disc this far round from the direction of the tip.
  const float turn = std::acos(radius / distance);
  const auto touch = [&](float angle) {
    return centre +
           Vec2{u.x * std::cos(angle) - u.y * std::sin(angle), u.x * std::sin(angle) + u.y * std::cos(angle)} * radius;
  };
  // Taking the centre as the fourth corner keeps the polygon's inner sides within the disc, so the
  // union shows no gap.
  return Union({Circle(centre, radius), Polygon({touch(turn), tip, touch(-turn), centre})});
}

Shape Lens(Vec2 a, Vec2 b, float bulge) {
  const Vec2 chord = b - a;
  const float half = chord.Length() / 2;
  // Circle radius from half the chord and the bulge: 4 and 2 give 20 / 4 = 5, with the centres 3
  // off the chord on opposite sides. The bulge must be positive and the ends distinct, since both
  // are divided by.
  const float radius = (half * half + bulge * bulge) / (2 * bulge);
  const Vec2 normal = Vec2{-chord.y, chord.x} / chord.Length();
  const Vec2 middle = (a + b) / 2;
  return Intersect(Circle(middle + normal * (radius - bulge), radius),
                   Circle(middle - normal * (radius - bulge), radius));
}

Shape Segment(Vec2 a, Vec2 b, float halfWidth) {
  return [=](Vec2 p) { return SegmentDistance(p, a, b) - halfWidth; };
}

Shape Polyline(std::vector<Vec2> points, float halfWidth, bool closed) {
  // Closing needs at least one point. An open line of a single point has no segment and draws
  // nothing.
  if (closed) points.push_back(points.front());
  return [points = std::move(points), halfWidth](Vec2 p) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < points.size(); ++i) best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
    return best - halfWidth;
  };
}

Shape Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float halfWidth) {
  const Vec2 start = OnCircle(centre, radius, fromDegrees);
  const Vec2 end = OnCircle(centre, radius, toDegrees);
  return [=](Vec2 p) {
    const Vec2 d = p - centre;
    // atan2 gives -180 to 180, so the angle is shifted into the turn that starts at fromDegrees.
    // For an arc from 150 to 210, a point at -170 becomes 190 and lies within the sweep. toDegrees
    // must not be below fromDegrees, or only the two end dots remain.
    float angle = std::atan2(d.y, d.x) / kDegrees;
    while (angle < fromDegrees) angle += 360.0F;
    while (angle >= fromDegrees + 360.0F) angle -= 360.0F;
    const float distance =
        angle <= toDegrees ? std::abs(d.Length() - radius) : std::min((p - start).Length(), (p - end).Length());
    return distance - halfWidth;
  };
}

Shape Ring(Vec2 centre, float radius, float halfWidth) { return Outline(Circle(centre, radius), halfWidth); }

Shape Outline(Shape shape, float halfWidth) {
  return [shape = std::move(shape), halfWidth](Vec2 p) { return std::abs(shape(p)) - halfWidth; };
}

Shape Union(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](Vec2 p) {
    float best = std::numeric_limits<float>::max();
    for (const Shape& shape : shapes) best = std::min(best, shape(p));
    return best;
  };
}

Shape Subtract(Shape shape, Shape hole) {
  return [shape = std::move(shape), hole = std::move(hole)](Vec2 p) { return std::max(shape(p), -hole(p)); };
}

Shape Intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Grow(Shape shape, float amount) {
  return [shape = std::move(shape), amount](Vec2 p) { return shape(p) - amount; };
}

Shape Place(Shape shape, Vec2 origin, float scale) {
  // The point goes back into the shape's own space, and the distance is scaled up again so edges
  // stay in this space's units: 0.5 at scale 4 becomes 2. The scale must be positive.
  return [shape = std::move(shape), origin, scale](Vec2 p) { return shape((p - origin) / scale) * scale; };
}

Shape Rotate(Shape shape, Vec2 centre, float degrees) {
  // Turning the sampled point backwards turns the shape forwards, hence the negated angle.
  const float c = std::cos(-degrees * kDegrees);
  const float s = std::sin(-degrees * kDegrees);
  return [shape = std::move(shape), centre, c, s](Vec2 p) {
    const Vec2 d = p - centre;
    return shape(centre + Vec2{d.x * c - d.y * s, d.x * s + d.y * c});
  };
}

Shape Below(std::function<float(float)> height) {
  // This is the vertical gap, not the shortest distance: beside a 45-degree slope it returns 1
  // where the true distance is about 0.71.
  return [height = std::move(height)](Vec2 p) { return height(p.x) - p.y; };
}

}  // namespace icons
