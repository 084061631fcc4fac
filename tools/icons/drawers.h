// The drawing of every skin picture, by entry. Each family adds its entries; the tool checks that
// together they cover the whole sheet.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "canvas.h"
#include "skin/app_skin.h"

namespace icons {

// Draws the picture into a canvas of the size the skin table gives it.
using Drawer = std::function<void(Canvas&)>;
using Drawers = std::map<skin::SpriteSheet, Drawer>;

// Tinted line icons, place buttons, chips, bars, masks and fades: white shapes that the skin's colour paints.
void AddTintedPictures(Drawers& drawers);
// Pointers, flags, the logo, emblems, compasses and boats, in their own colours.
void AddColouredPictures(Drawers& drawers);
// Backdrops, cards, gradients and illustrated covers.
void AddSurfaces(Drawers& drawers);

// Brelmo's mark: an anchor riding a wave, `size` pixels across, centred on the point. The wave is a
// line 2 × kMarkLine of the size wide through the crest's points.
inline constexpr float kMarkLine = 0.05F;
void DrawMark(Canvas& canvas, Vec2 centre, float size, Color anchor, Color wave);
[[nodiscard]] std::vector<Vec2> MarkCrest(Vec2 centre, float size);

// The app's palette, as the skin sheet has it, and the few tones the pictures add to it.
namespace tone {
inline const Color kNavy = skin::SkinColor(skin::ColorSheet::Blue);
inline const Color kBuoy = skin::SkinColor(skin::ColorSheet::Yellow);
inline const Color kRed = skin::SkinColor(skin::ColorSheet::Red);
inline const Color kGray = skin::SkinColor(skin::ColorSheet::Gray);
inline const Color kSea = skin::SkinColor(skin::ColorSheet::RightBlue);
inline const Color kInk = skin::SkinColor(skin::ColorSheet::Black);
inline const Color kWhite = skin::SkinColor(skin::ColorSheet::White);
inline const Color kDeepSea = Color::Hex(0x082A42);
inline const Color kMist = Color::Hex(0xD6E6EE);
inline const Color kFoam = Color::Hex(0xF4F8FA);
inline const Color kLeaf = Color::Hex(0x2E9E5B);
}  // namespace tone

}  // namespace icons
