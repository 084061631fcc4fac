// The app's colours and fonts, in one place: the skin sheet's palette and fonts in ColorSheet and
// FontSheet order, and the few shades and the text face that only the navigation shell's screens
// (splash, loading, toast, popups, drawer) paint with. The sheet (app_skin.h) and the shell's look
// (navigation/shell_look.h) both read them from here.
#pragma once

#include <array>
#include <cstddef>

#include "engine/math.h"
#include "skin/ui_data.h"

namespace skin {

// A nautical palette: deep navy, buoy yellow and a bright sea blue.
inline constexpr engine::Color kSkinNavy = engine::Color::Hex(0x0B3C5D);
inline constexpr std::array kSkinColors{
    engine::Color::White(),                  // White
    engine::Color::White().WithAlpha(0.0F),  // Transparent: white, so a tint fades without darkening
    kSkinNavy,                               // Blue
    kSkinNavy.WithAlpha(0.5F),               // Blue50
    engine::Color::Hex(0x8A9BA8),            // Gray
    engine::Color::Hex(0xF2B134),            // Yellow
    engine::Color::Hex(0xD64541),            // Red
    engine::Color::Hex(0x111A21),            // Black
    engine::Color::Hex(0x1E9BD7),            // RightBlue
};
static_assert(kSkinColors.size() == static_cast<std::size_t>(ColorSheet::RightBlue) + 1);

[[nodiscard]] constexpr engine::Color SkinPaletteColor(ColorSheet color) {
  return kSkinColors[static_cast<std::size_t>(color)];
}

// Debian has no Baskerville; DejaVu Serif stands in for the serif titles.
inline constexpr std::array<const char*, 5> kSkinFonts{"Roboto-Light", "Roboto-Medium", "Roboto-Bold", "DejaVuSerif",
                                                       "DejaVuSerif-Bold"};
static_assert(kSkinFonts.size() == static_cast<std::size_t>(FontSheet::BaskervilleBold) + 1);

[[nodiscard]] constexpr const char* SkinPaletteFont(FontSheet font) { return kSkinFonts[static_cast<std::size_t>(font)]; }

// The shell's sea, from the deepest to the palest, its shade over the screen under a popup, and
// its text face.
inline constexpr engine::Color kSkinDeepSea = engine::Color::Hex(0x082A42);
inline constexpr engine::Color kSkinSea = engine::Color::Hex(0x1D6F8C);
inline constexpr engine::Color kSkinFaint = engine::Color::Hex(0xA9C7D6);
inline constexpr engine::Color kSkinMist = engine::Color::Hex(0xD6E6EE);
inline constexpr engine::Color kSkinShade = engine::Color::Hex(0x04192A, 0.62F);
inline constexpr const char* kSkinRegularFont = "Roboto-Regular";

}  // namespace skin
