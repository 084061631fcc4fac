/*
 * Builds the line icons as shapes on a small square grid centred on (12, 12), with y growing
 * downwards. Each glyph joins strokes, rings and filled parts into one shape without a colour;
 * Placed then scales it and moves it to where a canvas will fill it. Angles are in degrees from
 * the right, growing clockwise on screen, so 90 points down. Where one part must stand clear of
 * another, the crossing part is grown, cut out of the rest and then added back at its own size.
 */
#include "glyphs.h"

#include <cmath>
#include <numbers>

namespace icons::glyph {
namespace {

constexpr Vec2 kCentre{12, 12};

// One arm of a sine wave across the grid, for the wave glyphs.
Shape Wave(float y, float amplitude) {
  // Three full periods of 6 units between x = 3 and x = 21, in 73 points. The limit lies just
  // above 21 so that the last point is kept.
  std::vector<Vec2> points;
  for (float x = 3.0F; x <= 21.01F; x += 0.25F) {
    points.push_back({x, y + amplitude * std::sin(2 * std::numbers::pi_v<float> * (x - 3.0F) / 6.0F)});
  }
  return Polyline(std::move(points), kLine);
}

// A paddle blade: a rounded oblong on the paddle's line.
Shape Blade(Vec2 at, float degrees) { return Rotate(Box(at, {2.6F, 1.35F}, 1.35F), at, degrees); }

}  // namespace

Shape ChevronLeft() { return Polyline({{15, 5}, {8, 12}, {15, 19}}, kLine); }

Shape ArrowRight() {
  return Union({Segment({4.5F, 12}, {19, 12}, kLine), Polyline({{13, 6}, {19, 12}, {13, 18}}, kLine)});
}

Shape Cross() { return Union({Segment({6, 6}, {18, 18}, kLine), Segment({18, 6}, {6, 18}, kLine)}); }

// The handle starts about 7.2 from the ring's centre, just past its radius of 6.5, so the lens
// stays open.
Shape Magnifier() {
  return Union({Ring({10.5F, 10.5F}, 6.5F, kLine), Segment({15.6F, 15.6F}, {20, 20}, kLine * 1.15F)});
}

Shape Funnel() { return Polyline({{4, 5}, {20, 5}, {14, 12.5F}, {14, 18.5F}, {10, 20.5F}, {10, 12.5F}}, kLine, true); }

// The funnel is smaller than the plain one and sits up and to the left, leaving the bottom-right
// corner to the cross.
Shape FunnelWithCross() {
  const Shape funnel =
      Polyline({{3, 4}, {17, 4}, {11.8F, 10.2F}, {11.8F, 15.2F}, {8.2F, 17.2F}, {8.2F, 10.2F}}, kLine, true);
  const Vec2 c{18, 17.5F};
  const float arm = 2.6F;
  return Union({funnel, Segment(c - Vec2{arm, arm}, c + Vec2{arm, arm}, kLine),
                Segment(c + Vec2{arm, -arm}, c + Vec2{-arm, arm}, kLine)});
}

Shape Gear() {
  std::vector<Shape> body{Circle(kCentre, 7.2F)};
  for (int tooth = 0; tooth < 8; ++tooth) {
    // Each tooth reaches from 6 to 10.2 units off the centre: its foot sinks into the disc of 7.2
    // but stays outside the hole of 5.2 cut below.
    body.push_back(Rotate(Box({12, 3.9F}, {1.9F, 2.1F}, 0.7F), kCentre, 45.0F * static_cast<float>(tooth)));
  }
  // The hub ring is joined after the cut; inside the body it would vanish with the hole.
  return Union({Subtract(Union(std::move(body)), Circle(kCentre, 5.2F)), Ring(kCentre, 2.6F, kLine)});
}

Shape Crosshair() {
  return Union({Ring(kCentre, 7, kLine), Circle(kCentre, 3), Segment({12, 1.5F}, {12, 4.5F}, kLine),
                Segment({12, 19.5F}, {12, 22.5F}, kLine), Segment({1.5F, 12}, {4.5F, 12}, kLine),
                Segment({19.5F, 12}, {22.5F, 12}, kLine)});
}

// The folds end on corners of the outline, so a moved corner at x = 9 or x = 15 needs its fold
// moved too.
Shape FoldedMap() {
  return Union({Polyline({{3, 6}, {9, 4}, {15, 6}, {21, 4}, {21, 18}, {15, 20}, {9, 18}, {3, 20}}, kLine, true),
                Segment({9, 4}, {9, 18}, kLine), Segment({15, 6}, {15, 20}, kLine)});
}

// The ground line is left open from x = 7.5 to 16.5 to keep clear of the pin's tip.
Shape PinOnMap() {
  const Vec2 c{12, 9.5F};
  return Union({Outline(Teardrop(c, 6, {12, 20}), kLine), Ring(c, 2.1F, kLine), Segment({3.5F, 21}, {7.5F, 21}, kLine),
                Segment({16.5F, 21}, {20.5F, 21}, kLine)});
}

Shape List() {
  std::vector<Shape> parts;
  for (const float y : {6.0F, 12.0F, 18.0F}) {
    parts.push_back(Circle({4.5F, y}, 1.5F));
    parts.push_back(Segment({9.5F, y}, {20.5F, y}, kLine));
  }
  return Union(std::move(parts));
}

Shape Satellite() {
  // Built level, panels left and right of the body, then turned onto the diagonal.
  const Shape level = Union({
      Box(kCentre, {2.4F, 2.4F}, 0.7F),
      Outline(Box({5, 12}, {2.5F, 4.6F}, 0.5F), kLine * 0.9F),
      Outline(Box({19, 12}, {2.5F, 4.6F}, 0.5F), kLine * 0.9F),
      Segment({5, 7.4F}, {5, 16.6F}, kLine * 0.6F),
      Segment({19, 7.4F}, {19, 16.6F}, kLine * 0.6F),
      Segment({7.5F, 12}, {9.6F, 12}, kLine * 0.8F),
      Segment({14.4F, 12}, {16.5F, 12}, kLine * 0.8F),
  });
  // The signal arcs stay out of the turn, so their angles are final: both centre on 45 degrees,
  // square to the turned panels.
  return Union({Rotate(level, kCentre, -45), Arc(kCentre, 6.2F, 25, 65, kLine * 0.8F),
                Arc(kCentre, 9.4F, 22, 68, kLine * 0.8F)});
}

Shape Globe() {
  return Union(
      {Ring(kCentre, 9, kLine), Outline(Ellipse(kCentre, {3.8F, 9}), kLine), Segment({3, 12}, {21, 12}, kLine)});
}

Shape Handset() {
  // A quarter ring round the top-right corner, thicker at its ends for the ear and mouth pieces,
  // built one rounding smaller and then grown, which rounds every corner.
  const Vec2 c{20.5F, 3.5F};
  const float round = 1.0F;
  // The angle that one rounding takes up on the outer radius, about 3.3 degrees. Both ends are
  // drawn back by it, as growing pushes them out again.
  const float turn = round / 17.5F * 180.0F / std::numbers::pi_v<float>;
  const auto sector = [&](float inner, float outer, float from, float to) {
    std::vector<Vec2> points;
    // Out along the outer arc and back along the inner one, so that the outline does not cross
    // itself.
    for (int i = 0; i <= 16; ++i) points.push_back(OnCircle(c, outer, from + (to - from) * static_cast<float>(i) / 16));
    for (int i = 16; i >= 0; --i) points.push_back(OnCircle(c, inner, from + (to - from) * static_cast<float>(i) / 16));
    return Polygon(std::move(points));
  };
  const float outer = 17.5F - round;
  // Neighbouring sectors overlap by 4 degrees, which leaves no seam. After growing, the ends are
  // 7.9 thick and the middle 4.9.
  return Grow(Union({sector(9.6F + round, outer, 90 + turn, 112), sector(12.6F + round, outer, 108, 162),
                     sector(9.6F + round, outer, 158, 180 - turn)}),
              round);
}

Shape CircledQuestion() {
  const Vec2 hook{12, 9.6F};
  const Vec2 end = OnCircle(hook, 3, 40);
  // 400 is 40 degrees after a full turn: the hook sweeps 215 degrees over the top and stops
  // exactly at `end`, where the stem begins.
  return Union({Ring(kCentre, 9.5F, kLine), Arc(hook, 3, 185, 400, kLine * 0.9F),
                Polyline({end, {12, 13.2F}, {12, 14}}, kLine * 0.9F), Circle({12, 17.4F}, 1.25F)});
}

Shape ShoppingBag() {
  return Union({Polyline({{5, 8}, {19, 8}, {20, 21}, {4, 21}}, kLine, true), Arc({12, 8}, 4, 180, 360, kLine)});
}

Shape ForkAndKnife() {
  // The half circle's ends, at (5, 8) and (11, 8), meet the feet of the outer tines.
  const Shape fork = Union({Segment({5, 3}, {5, 8}, kLine), Segment({11, 3}, {11, 8}, kLine),
                            Arc({8, 8}, 3, 0, 180, kLine), Segment({8, 3}, {8, 21}, kLine)});
  const Shape knife = Union(
      {Grow(Polygon({{17, 3}, {19.6F, 5.8F}, {19.6F, 13}, {17, 13}}), 0.6F), Segment({18.3F, 13}, {18.3F, 21}, kLine)});
  return Union({fork, knife});
}

Shape Kayak() {
  // A paddler in a kayak: the paddle crosses in front, cut clear of what it passes over.
  const Vec2 from{4.5F, 15.5F};
  const Vec2 to{19.5F, 5.5F};
  // About -33.7 degrees, as the paddle rises to the right; both blades take this angle to lie
  // along the shaft.
  const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0F / std::numbers::pi_v<float>;
  const Shape paddle = Union({Segment(from, to, kLine * 0.75F), Blade(from, degrees), Blade(to, degrees)});
  const Shape paddler = Union({Circle({12.5F, 5.2F}, 2.2F), Segment({12, 9.2F}, {11.2F, 15}, 1.7F)});
  const Shape hull = Lens({1.5F, 17.5F}, {22.5F, 17.5F}, 2.4F);
  return Union({Subtract(Union({hull, paddler}), Grow(paddle, 1.2F)), paddle});
}

Shape Anchor() {
  const Vec2 arms{12, 12};
  const float reach = 8;
  // A fluke: an arrowhead at the arm's end, pointing on along the arm.
  const auto fluke = [&](float degrees, float turning) {
    const Vec2 end = OnCircle(arms, reach, degrees);
    const Vec2 out = OnCircle({0, 0}, 1, degrees);
    // Square to the arm's radius; `turning` picks the side, 1 towards larger angles and -1 towards
    // smaller, so each fluke points away from the arc it ends.
    const Vec2 along = Vec2{-out.y, out.x} * turning;
    return Grow(Polygon({end + along * 2.8F, end + out * 2.3F - along * 0.7F, end - out * 2.3F - along * 0.7F}), 0.35F);
  };
  // The shank runs from the bottom of the ring, 3.9 + 2, to the lowest point of the arms, 12 + 8.
  return Union({
      Ring({12, 3.9F}, 2, kLine),
      Segment({12, 5.9F}, {12, 20}, kLine),
      Segment({8, 9.2F}, {16, 9.2F}, kLine),
      Arc(arms, reach, 28, 152, kLine),
      fluke(152, 1),
      fluke(28, -1),
  });
}

Shape Waves() { return Union({Wave(8.5F, 1.7F), Wave(15.5F, 1.7F)}); }

Shape NoPicture() {
  const Shape frame = Union({Outline(Box(kCentre, {9, 7.5F}, 1.8F), kLine),
                             Polyline({{4.5F, 17}, {9, 11.5F}, {12.5F, 15}, {15.5F, 12.5F}, {19.5F, 16.5F}}, kLine),
                             Circle({16, 8.5F}, 1.7F)});
  const Shape slash = Segment({3, 3}, {21, 21}, kLine);
  return Union({Subtract(frame, Grow(slash, 1.4F)), slash});
}

// The vein is cut along the leaf's own axis and stops short of both tips, so the leaf stays in one
// piece.
Shape Leaf() { return Subtract(Lens({4, 20}, {20, 4}, 5.6F), Segment({6.5F, 17.5F}, {15.5F, 8.5F}, 0.55F)); }

// Without the jib, the space right of the mast is free for the leaf that the eco picture puts
// there.
Shape Sailboat(bool withJib) {
  std::vector<Shape> parts{
      Grow(Polygon({{2.8F, 16}, {21.2F, 16}, {18.2F, 20.2F}, {5.8F, 20.2F}}), 0.6F),
      Segment({11, 2.5F}, {11, 16}, 0.65F),
      Grow(Polygon({{10, 3.2F}, {10, 14.4F}, {3.6F, 14.4F}}), 0.4F),
  };
  if (withJib) parts.push_back(Grow(Polygon({{12.2F, 5.2F}, {12.2F, 14.4F}, {18, 14.4F}}), 0.4F));
  return Union(std::move(parts));
}

// The centre becomes a top-left corner: centre (60, 54) at size 40 puts the grid's origin at (40,
// 34).
Shape Placed(Shape glyph, Vec2 centre, float size) {
  return Place(std::move(glyph), centre - Vec2{size / 2, size / 2}, size / kGrid);
}

}  // namespace icons::glyph
