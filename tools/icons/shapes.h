// Vector shapes as signed distance functions: negative inside, positive outside, zero on the
// edge, in the units of the space they are built in. Combining distances keeps edges exact where
// it matters for anti-aliasing (the edge itself), which is all a coverage rasteriser needs.
#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"

namespace icons {

using engine::Vec2;
using Shape = std::function<float(Vec2)>;

// Filled shapes.
Shape Circle(Vec2 centre, float radius);
// A rectangle of the given half size, with corners rounded by the radius.
Shape Box(Vec2 centre, Vec2 halfSize, float cornerRadius = 0.0F);
Shape Polygon(std::vector<Vec2> points);
// An ellipse as a fine polygon.
Shape Ellipse(Vec2 centre, Vec2 radii);
// A map-pin outline: a disc drawn out to a point at `tip`.
Shape Teardrop(Vec2 centre, float radius, Vec2 tip);
// A lens: the overlap of two discs, pointed at both ends, between the points a and b and as thick
// as twice the bulge.
Shape Lens(Vec2 a, Vec2 b, float bulge);

// Strokes of the given half width, with round caps and joins.
Shape Segment(Vec2 a, Vec2 b, float halfWidth);
Shape Polyline(std::vector<Vec2> points, float halfWidth, bool closed = false);
// An arc from one angle to the other (degrees, clockwise on screen: 0 points right, 90 down).
Shape Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float halfWidth);
Shape Ring(Vec2 centre, float radius, float halfWidth);
// The outline of a filled shape.
Shape Outline(Shape shape, float halfWidth);

Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape shape, Shape hole);
Shape Intersect(Shape a, Shape b);
// Grows (positive) or shrinks (negative) a shape by the amount.
Shape Grow(Shape shape, float amount);
// A shape built in another space placed into this one: its origin at `origin`, its units
// `scale` units of this space each.
Shape Place(Shape shape, Vec2 origin, float scale);
// Turns a shape about a point by the angle (degrees, clockwise on screen).
Shape Rotate(Shape shape, Vec2 centre, float degrees);
// Everything below a height line y = height(x); exact enough for gentle slopes.
Shape Below(std::function<float(float)> height);

// A point on a circle at the angle (degrees, clockwise on screen).
Vec2 OnCircle(Vec2 centre, float radius, float degrees);

}  // namespace icons
