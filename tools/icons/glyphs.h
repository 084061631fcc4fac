// The line glyphs every icon is built from, on a 24-unit grid (the glyph's box is 0..24 across
// and down) with one stroke width and round caps and joins, so icons of any size look like one
// family. Place() puts a glyph into a picture.
#pragma once

#include "shapes.h"

namespace icons::glyph {

// Half the stroke width on the grid: a 2-unit line, 8 pixels in a 96-pixel icon.
inline constexpr float kLine = 1.0F;
inline constexpr float kGrid = 24.0F;

Shape ChevronLeft();
Shape ArrowRight();
Shape Cross();
Shape Magnifier();
Shape Funnel();
Shape FunnelWithCross();
Shape Gear();
Shape Crosshair();
Shape FoldedMap();
Shape PinOnMap();
Shape List();
Shape Satellite();
Shape Globe();
// A filled handset.
Shape Handset();
Shape CircledQuestion();
Shape ShoppingBag();
Shape ForkAndKnife();
Shape Kayak();
Shape Anchor();
Shape Waves();
// A picture frame with mountains and sun, struck through.
Shape NoPicture();
// A filled leaf with its vein cut out.
Shape Leaf();
// A filled sailing boat: hull, mast and sails; without the jib where a badge takes its place.
Shape Sailboat(bool withJib);

// The glyph scaled to `size` pixels and centred on the point.
Shape Placed(Shape glyph, Vec2 centre, float size);

}  // namespace icons::glyph
