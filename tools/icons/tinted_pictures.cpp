// White shapes with alpha only: the UIImageD that shows one paints it with its colour.
#include <algorithm>
#include <cmath>

#include "drawers.h"
#include "glyphs.h"

namespace icons {
namespace {

// Pure white whatever the palette: the tint alone gives the colour.
const Color kWhite = Color::White();
// A disabled place button is drawn at this alpha, so it reads dimmed under any tint.
constexpr float kInactiveAlpha = 0.45F;
// The place glyph's size inside its round button, as a part of the button.
constexpr float kPlaceGlyph = 0.52F;

Drawer Line(Shape (*glyph)()) {
  return [glyph](Canvas& c) { c.Fill(glyph::Placed(glyph(), c.Centre(), static_cast<float>(c.Width())), kWhite); };
}

// A filled disc with the glyph cut out of it: the selected or enabled look.
Drawer Disc(Shape (*glyph)(), float glyphPart) {
  return [glyph, glyphPart](Canvas& c) {
    const float size = static_cast<float>(c.Width());
    c.Fill(Circle(c.Centre(), size / 2 - 2), kWhite);
    c.Erase(glyph::Placed(glyph(), c.Centre(), size * glyphPart));
  };
}

// A ring round the glyph, dimmed: the disabled look of a place button.
Drawer DimRing(Shape (*glyph)()) {
  return [glyph](Canvas& c) {
    const float size = static_cast<float>(c.Width());
    const float line = glyph::kLine * size * kPlaceGlyph / glyph::kGrid;
    c.Fill(Union({Ring(c.Centre(), size / 2 - 2 - line, line), glyph::Placed(glyph(), c.Centre(), size * kPlaceGlyph)}),
           kWhite.WithAlpha(kInactiveAlpha));
  };
}

Shape WholePill(const Canvas& c, float inset) {
  const Vec2 half = c.Size() / 2 - Vec2{inset, inset};
  return Box(c.Centre(), half, half.y);
}

// Alpha along the height: `alpha(t)` with t from 0 at the top to 1 at the bottom.
Drawer VerticalFade(float (*alpha)(float)) {
  return [alpha](Canvas& c) {
    const float height = static_cast<float>(c.Height());
    c.Fill(Box(c.Centre(), c.Size()), [alpha, height](Vec2 p) { return kWhite.WithAlpha(alpha(p.y / height)); });
  };
}

}  // namespace

void AddTintedPictures(Drawers& drawers) {
  using S = skin::SpriteSheet;
  drawers[S::Back] = Line(glyph::ChevronLeft);
  drawers[S::Arrow] = Line(glyph::ArrowRight);
  drawers[S::Close] = Line(glyph::Cross);
  drawers[S::FilterSearch] = Line(glyph::Magnifier);
  drawers[S::Filter] = Line(glyph::Funnel);
  drawers[S::RemoveFilter] = Line(glyph::FunnelWithCross);
  drawers[S::Settings] = Line(glyph::Gear);
  drawers[S::FindMyLocation] = Line(glyph::Crosshair);
  drawers[S::MapViewType] = Line(glyph::FoldedMap);
  drawers[S::SatViewType] = Line(glyph::Satellite);
  drawers[S::MapView] = Line(glyph::PinOnMap);
  drawers[S::View] = Line(glyph::List);
  drawers[S::Website] = Line(glyph::Globe);
  drawers[S::Phone] = Line(glyph::Handset);
  drawers[S::QuestionMark] = Line(glyph::CircledQuestion);
  drawers[S::PhoneSelect] = Disc(glyph::Handset, 0.56F);
  drawers[S::ArrowBall] = Disc(glyph::ArrowRight, 0.56F);

  drawers[S::ActiveNauticalShops] = Disc(glyph::ShoppingBag, kPlaceGlyph);
  drawers[S::ActiveRestaurant] = Disc(glyph::ForkAndKnife, kPlaceGlyph);
  drawers[S::ActiveActivities] = Disc(glyph::Kayak, kPlaceGlyph);
  drawers[S::InactiveNauticalShops] = DimRing(glyph::ShoppingBag);
  drawers[S::InactiveRestaurant] = DimRing(glyph::ForkAndKnife);
  drawers[S::InactiveActivities] = DimRing(glyph::Kayak);

  // A chip: outlined when not chosen, filled when chosen.
  drawers[S::FilterBtn] = [](Canvas& c) { c.Fill(Outline(WholePill(c, 3), 2), kWhite); };
  drawers[S::FilterSelected] = [](Canvas& c) { c.Fill(WholePill(c, 1), kWhite); };
  drawers[S::DockGoBackgroundButton] = [](Canvas& c) { c.Fill(WholePill(c, 1), kWhite); };
  drawers[S::LanguageSelectLine] = [](Canvas& c) { c.Fill(WholePill(c, 0), kWhite); };
  drawers[S::PhotoMask] = [](Canvas& c) { c.Fill(Box(c.Centre(), c.Size() / 2, 36), kWhite); };
  // A hairline that fades out at both ends.
  drawers[S::DivideTime] = [](Canvas& c) {
    const float width = static_cast<float>(c.Width());
    const float fade = width / 8;
    c.Fill(Box(c.Centre(), c.Size() / 2), [width, fade](Vec2 p) {
      return kWhite.WithAlpha(std::clamp(std::min(p.x, width - p.x) / fade, 0.0F, 1.0F));
    });
  };
  drawers[S::HeaderGradient] = VerticalFade([](float t) { return std::pow(1 - t, 1.6F); });
  drawers[S::ScroolDownGradient] = VerticalFade([](float t) { return std::pow(t, 1.4F); });
}

}  // namespace icons
