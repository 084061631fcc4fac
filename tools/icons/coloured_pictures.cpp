// Pictures in their own colours: pointers, flags, the logo, emblems, compasses and boats.
#include <cmath>
#include <numbers>

#include "app_icons.h"
#include "drawers.h"
#include "glyphs.h"

namespace icons {
namespace {

using namespace tone;

const Color kShadow = Color::Black().WithAlpha(0.28F);

// A map pin standing with its tip on the bottom centre of a 120 x 150 picture, over a soft
// ground shadow, ringed in white so it reads on any map.
void Pin(Canvas& c, Color top, Color bottom, const Shape& badge, Color badgeColour) {
  const Vec2 head{c.Centre().x, 54};
  const float radius = 42;
  const Vec2 tip{c.Centre().x, 137};
  const Shape pin = Teardrop(head, radius, tip);
  c.Shadow(Ellipse({tip.x, tip.y + 3}, {18, 4.5F}), {0, 0}, 4, kShadow);
  c.Shadow(pin, {0, 4}, 6, kShadow.WithAlpha(0.22F));
  c.Fill(Grow(pin, 4), kWhite);
  c.Fill(pin, LinearGradient({0, head.y - radius}, top, {0, tip.y}, bottom));
  c.Fill(Circle(head, 27), kWhite);
  c.Fill(badge, badgeColour);
}

// A flag: its drawing clipped to a rounded card with a faint edge, so white fields still show.
Drawer Flag(void (*draw)(Canvas&)) {
  return [draw](Canvas& c) {
    draw(c);
    const Shape card = Box(c.Centre(), c.Size() / 2, 8);
    c.Clip(card);
    c.Fill(Intersect(Outline(card, 1), card), kInk.WithAlpha(0.14F));
  };
}

void Stripes(Canvas& c, bool across, std::initializer_list<std::pair<float, Color>> bands) {
  float from = 0;
  const float length = across ? static_cast<float>(c.Height()) : static_cast<float>(c.Width());
  for (const auto& [part, colour] : bands) {
    const float to = from + part * length;
    const Vec2 centre = across ? Vec2{c.Centre().x, (from + to) / 2} : Vec2{(from + to) / 2, c.Centre().y};
    const Vec2 half = across ? Vec2{c.Size().x, (to - from) / 2 + 0.5F} : Vec2{(to - from) / 2 + 0.5F, c.Size().y};
    c.Fill(Box(centre, half), colour);
    from = to;
  }
}

void France(Canvas& c) {
  Stripes(c, false, {{1.0F / 3, Color::Hex(0x002395)}, {1.0F / 3, kWhite}, {1.0F / 3, Color::Hex(0xED2939)}});
}

void Germany(Canvas& c) {
  Stripes(c, true,
          {{1.0F / 3, Color::Hex(0x000000)}, {1.0F / 3, Color::Hex(0xDD0000)}, {1.0F / 3, Color::Hex(0xFFCE00)}});
}

void Spain(Canvas& c) {
  Stripes(c, true, {{0.25F, Color::Hex(0xC60B1E)}, {0.5F, Color::Hex(0xFFC400)}, {0.25F, Color::Hex(0xC60B1E)}});
}

// Green and red with the yellow armillary sphere and the shield on the border between them.
void Portugal(Canvas& c) {
  Stripes(c, false, {{0.4F, Color::Hex(0x046A38)}, {0.6F, Color::Hex(0xDA291C)}});
  const Vec2 sphere{0.4F * c.Size().x, c.Centre().y};
  const Color gold = Color::Hex(0xFFE135);
  const float r = 0.26F * c.Size().y;
  c.Fill(Union({Ring(sphere, r, 1.8F), Outline(Ellipse(sphere, {r, r * 0.38F}), 1.2F),
                Rotate(Outline(Ellipse(sphere, {r, r * 0.3F}), 1.2F), sphere, -30),
                Rotate(Outline(Ellipse(sphere, {r, r * 0.3F}), 1.2F), sphere, 30)}),
         gold);
  const auto shield = [&](float grow) {
    return Grow(Union({Box({sphere.x, sphere.y - 3}, {6.5F, 6}), Circle({sphere.x, sphere.y + 1.5F}, 6.5F)}), grow);
  };
  c.Fill(shield(1.2F), kWhite);
  c.Fill(shield(0), Color::Hex(0xDA291C));
  c.Fill(shield(-2.2F), kWhite);
  for (const Vec2 d : {Vec2{0, -2.6F}, Vec2{0, 0}, Vec2{0, 2.6F}, Vec2{-2.6F, 0}, Vec2{2.6F, 0}}) {
    c.Fill(Circle(sphere + d, 1.05F), Color::Hex(0x003399));
  }
}

// The Union Flag: blue field, the white saltire with its counterchanged red one, and the cross of
// St George on its white border. Widths follow the flag's own proportions of its height.
void UnitedKingdom(Canvas& c) {
  const float unit = c.Size().y / 30;
  c.Fill(Box(c.Centre(), c.Size()), Color::Hex(0x012169));
  const Vec2 centre = c.Centre();
  const Vec2 corners[] = {{0, 0}, {c.Size().x, 0}, {c.Size().x, c.Size().y}, {0, c.Size().y}};
  for (const Vec2 corner : corners) c.Fill(Segment(centre, corner, 3 * unit), kWhite);
  const Color red = Color::Hex(0xC8102E);
  for (const Vec2 corner : corners) {
    const Vec2 out = (corner - centre) / (corner - centre).Length();
    // The red band sits off the middle of its white band, turned the same way in every arm, and
    // stays inside its own quarter.
    const Vec2 side = Vec2{out.y, -out.x} * unit;
    c.Fill(Intersect(Segment(centre + side, corner + side, unit), Box(centre + (corner - centre) / 2, c.Size() / 4)),
           red);
  }
  c.Fill(Union({Box(centre, {c.Size().x, 5 * unit}), Box(centre, {5 * unit, c.Size().y})}), kWhite);
  c.Fill(Union({Box(centre, {c.Size().x, 3 * unit}), Box(centre, {3 * unit, c.Size().y})}), red);
}

// A round map button: a white disc with a soft shadow.
void ButtonFace(Canvas& c, Color face) {
  const Shape disc = Circle(c.Centre(), c.Size().x / 2 - 8);
  c.Shadow(disc, {0, 3}, 5, kShadow.WithAlpha(0.25F));
  c.Fill(disc, face);
}

void CompassFace(Canvas& c, Color north, Color south) {
  ButtonFace(c, kWhite);
  const Vec2 o = c.Centre();
  std::vector<Shape> ticks;
  for (int i = 0; i < 4; ++i) {
    const float a = 90.0F * static_cast<float>(i) - 90;
    ticks.push_back(Segment(OnCircle(o, 40, a), OnCircle(o, 45, a), 2));
  }
  c.Fill(Union(std::move(ticks)), kNavy.WithAlpha(0.55F));
  c.Fill(Grow(Polygon({o + Vec2{0, -34}, o + Vec2{8.5F, 0}, o + Vec2{-8.5F, 0}}), 0.8F), north);
  c.Fill(Grow(Polygon({o + Vec2{0, 34}, o + Vec2{8.5F, 0}, o + Vec2{-8.5F, 0}}), 0.8F), south);
  c.Fill(Circle(o, 4.5F), kWhite);
  c.Fill(Ring(o, 4.5F, 1.2F), kNavy);
}

void Boat(Canvas& c, bool eco) {
  c.Fill(glyph::Placed(glyph::Sailboat(!eco), c.Centre(), c.Size().x), kNavy);
  if (!eco) return;
  const Shape leaf = glyph::Placed(glyph::Leaf(), {66, 34}, 44);
  c.Erase(Grow(leaf, 3));
  c.Fill(leaf, kLeaf);
}

// The sponsor's emblem: a ship's wheel on a navy seal.
void Wheel(Canvas& c) {
  const Vec2 o = c.Centre();
  c.Fill(Circle(o, 156), kNavy);
  c.Fill(Ring(o, 142, 2.5F), kWhite.WithAlpha(0.6F));
  std::vector<Shape> wheel{Ring(o, 74, 11), Circle(o, 24)};
  for (int i = 0; i < 8; ++i) {
    const float a = 45.0F * static_cast<float>(i) - 90;
    wheel.push_back(Segment(OnCircle(o, 20, a), OnCircle(o, 104, a), 7));
    wheel.push_back(Segment(OnCircle(o, 92, a), OnCircle(o, 116, a), 11));
  }
  c.Fill(Union(std::move(wheel)), kWhite);
  c.Fill(Circle(o, 11), kBuoy);
}

// A wind rose: four long points and four short ones, each half light and half dark.
void WindRose(Canvas& c) {
  const Vec2 o = c.Centre();
  c.Fill(Circle(o, 156), kWhite);
  c.Fill(Ring(o, 148, 4), kNavy);
  c.Fill(Ring(o, 136, 1.5F), kNavy.WithAlpha(0.4F));
  const auto point = [&](float a, float length, float width, Color light, Color dark) {
    const Vec2 tip = OnCircle(o, length, a);
    c.Fill(Polygon({o, tip, OnCircle(o, width, a - 45)}), light);
    c.Fill(Polygon({o, tip, OnCircle(o, width, a + 45)}), dark);
  };
  for (int i = 0; i < 4; ++i) point(90.0F * static_cast<float>(i) - 45, 92, 16, kBuoy, Color::Hex(0xC98A12));
  for (int i = 0; i < 4; ++i) point(90.0F * static_cast<float>(i) - 90, 130, 26, kSea, kNavy);
  c.Fill(Circle(o, 9), kWhite);
  c.Fill(Ring(o, 9, 2), kNavy);
}

// A pelorus: a bearing ring with its sight vane across.
void Pelorus(Canvas& c) {
  const Vec2 o = c.Centre();
  c.Fill(Circle(o, 156), kNavy);
  std::vector<Shape> ticks;
  for (int i = 0; i < 72; ++i) {
    const float a = 5.0F * static_cast<float>(i);
    const float inner = i % 18 == 0 ? 104.0F : (i % 2 == 0 ? 118.0F : 124.0F);
    ticks.push_back(Segment(OnCircle(o, inner, a), OnCircle(o, 134, a), i % 18 == 0 ? 3.0F : 1.6F));
  }
  c.Fill(Union(std::move(ticks)), kWhite);
  const Shape vane =
      Rotate(Union({Box(o, {92, 7}, 7), Box(o + Vec2{-88, 0}, {6, 20}, 3), Box(o + Vec2{88, 0}, {6, 20}, 3)}), o, -35);
  c.Fill(vane, kWhite);
  c.Fill(Polygon({o + Vec2{0, -150}, o + Vec2{-10, -136}, o + Vec2{10, -136}}), kBuoy);
  c.Fill(Circle(o, 20), kBuoy);
  c.Fill(Circle(o, 8), kNavy);
}

}  // namespace

std::vector<Vec2> MarkCrest(Vec2 centre, float size) {
  std::vector<Vec2> crest;
  for (float t = 0; t <= 1.0001F; t += 0.01F) {
    crest.push_back({centre.x + size * (t - 0.5F) * 0.86F,
                     centre.y + size * 0.31F + size * 0.04F * std::sin(t * 2.5F * 2 * std::numbers::pi_v<float>)});
  }
  return crest;
}

void DrawMark(Canvas& c, Vec2 centre, float size, Color anchor, Color wave) {
  const float line = size * kMarkLine;
  const Shape waveLine = Polyline(MarkCrest(centre, size), line);
  const Shape anchorShape = glyph::Placed(glyph::Anchor(), {centre.x, centre.y - size * 0.07F}, size * 0.86F);
  c.Fill(Subtract(anchorShape, Grow(waveLine, line * 1.1F)), anchor);
  c.Fill(waveLine, wave);
}

void AddColouredPictures(Drawers& drawers) {
  using S = skin::SpriteSheet;
  drawers[S::DockPointer] = [](Canvas& c) {
    Pin(c, Color::Hex(0x1A5A85), kNavy, glyph::Placed(glyph::Anchor(), {60, 54}, 40), kNavy);
  };
  drawers[S::ShelterDockPointer] = [](Canvas& c) {
    Pin(c, Color::Hex(0x5CC0EC), kSea, glyph::Placed(glyph::Waves(), {60, 54}, 40), kSea);
  };
  drawers[S::MapPointer] = [](Canvas& c) { Pin(c, Color::Hex(0xE8675F), kRed, Circle({60, 54}, 11), kRed); };

  drawers[S::FlagFrance] = Flag(France);
  drawers[S::FlagGermany] = Flag(Germany);
  drawers[S::FlagSpain] = Flag(Spain);
  drawers[S::FlagPortugal] = Flag(Portugal);
  drawers[S::FlagUK] = Flag(UnitedKingdom);
  // Laid over a flag that is not chosen.
  drawers[S::BlueForegroundLanguage] = [](Canvas& c) {
    c.Fill(Box(c.Centre(), c.Size() / 2, 8), kNavy.WithAlpha(0.55F));
  };

  drawers[S::Brelmo] = [](Canvas& c) { DrawAppIcon(c, AppIconShape::Tile); };
  drawers[S::Sorvic] = Wheel;
  drawers[S::Tramont] = WindRose;
  drawers[S::Pelorin] = Pelorus;

  drawers[S::Compass] = [](Canvas& c) { CompassFace(c, kRed, kGray); };
  // No heading: a grey needle and a red warning badge.
  drawers[S::ErrorCompass] = [](Canvas& c) {
    CompassFace(c, kGray, kGray.WithAlpha(0.5F));
    const Vec2 badge{92, 28};
    c.Erase(Circle(badge, 21));
    c.Fill(Circle(badge, 17), kRed);
    c.Fill(Union({Segment(badge + Vec2{0, -8}, badge + Vec2{0, 2}, 2.6F), Circle(badge + Vec2{0, 8.5F}, 2.6F)}),
           kWhite);
  };
  drawers[S::CloseDockMap] = [](Canvas& c) {
    ButtonFace(c, kNavy.WithAlpha(0.85F));
    c.Fill(glyph::Placed(glyph::Cross(), c.Centre(), 60), kWhite);
  };

  drawers[S::PriceLenght] = [](Canvas& c) { Boat(c, false); };
  drawers[S::EcoPriceLength] = [](Canvas& c) { Boat(c, true); };
  drawers[S::YellowLine] = [](Canvas& c) { c.Fill(Box(c.Centre(), c.Size() / 2, c.Size().y / 2), kBuoy); };
}

}  // namespace icons
