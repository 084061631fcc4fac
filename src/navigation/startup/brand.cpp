/*
 * Builds the badge from nested nodes whose corner radius is half their side, which turns square
 * fills into circles, and the name from one text label. All fills turn raycastTarget off, so the
 * badge takes no taps.
 */
#include "navigation/startup/brand.h"

#include "navigation/shell_look.h"

namespace navigation {
namespace {

constexpr float kBadgeSize = 316.0F;
constexpr float kRingWidth = 14.0F;

}  // namespace

void AddBrandBadge(engine::Node& parent, float y) {
  engine::Node& ring = look::CentredChild(parent, "Badge", y, {kBadgeSize, kBadgeSize});
  look::Fill(ring, look::kWhite, kBadgeSize / 2.0F).raycastTarget = false;
  engine::Node& face = ring.CreateChild("Face");
  face.Stretch(kRingWidth, kRingWidth, kRingWidth, kRingWidth);
  // The face is inset by the ring's width on each side, so its radius shrinks by as much: 316 / 2
  // - 14 = 144, half of its 288 side.
  look::Fill(face, look::kSea, kBadgeSize / 2.0F - kRingWidth).raycastTarget = false;
  engine::Node& initial = face.CreateChild("Initial");
  initial.Stretch();
  look::Label(initial, "B", look::kBold, 172, look::kWhite);
  engine::Node& buoy = ring.CreateChild("Buoy");
  // Centred on the middle of the ring's stroke at the bottom edge, 7 units up.
  buoy.PlaceAt({0.5F, 1.0F}, {0.5F, 0.5F}, {0.0F, -kRingWidth / 2.0F}, {52.0F, 52.0F});
  look::Fill(buoy, look::kBuoy, 26.0F).raycastTarget = false;
}

void AddBrandTitle(engine::Node& parent, float y, int fontSize) {
  engine::Node& title = look::CentredChild(parent, "Title", y, {960.0F, static_cast<float>(fontSize) * 1.4F});
  look::Label(title, "Brelmo", look::kBold, fontSize, look::kWhite);
}

}  // namespace navigation
