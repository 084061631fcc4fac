/*
 * Finds a style's colours by an exact, case-sensitive search through a constant table, whose
 * entries are returned by reference and last for the whole run.
 */
#include "mapview/basemap_palette.h"

#include <array>

namespace mapview {
namespace {

using engine::Color;

struct StylePalette {
  std::string_view style;
  BasemapPalette palette;
};

// The first row is the fallback for unknown style texts.
constexpr std::array<StylePalette, 3> kPalettes{{
    {"google.terrain", {Color::Hex(0xAADAFF), Color::Hex(0xF2EFE9), Color::Hex(0x7FA9CF), 1.0F}},
    {"google.satellite", {Color::Hex(0x0C1D2B), Color::Hex(0x3B4627), Color::Hex(0x000000, 0.0F), 0.0F}},
    {"google.relief", {Color::Hex(0xB6CFDF), Color::Hex(0xDDD3B3), Color::Hex(0x000000, 0.0F), 0.0F}},
}};

}  // namespace

const BasemapPalette& PaletteForStyle(std::string_view style) {
  for (const auto& entry : kPalettes) {
    if (entry.style == style) return entry.palette;
  }
  // "google.Terrain", with a capital T, matches no row and so ends here with the first one.
  return kPalettes.front().palette;
}

}  // namespace mapview
