// The app's icon outside the app: the hicolor theme's sizes and a scalable SVG for the desktop, and
// the site's "any" and maskable icons. The same tile and mark as the skin's Brelmo picture.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "canvas.h"

namespace icons {

// The desktop file's and the AppStream metainfo's icon name.
inline constexpr std::string_view kAppIconName = "example.brelmo.Brelmo";
inline constexpr std::array kHicolorSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};

enum class AppIconShape {
  Tile,       // the rounded tile, with the corners clear
  FullBleed,  // the tile's sea to every edge and the mark inside the maskable safe zone
};

void DrawAppIcon(Canvas& canvas, AppIconShape shape);
[[nodiscard]] std::string AppIconSvg();
// PACKAGING/hicolor/<n>x<n>/apps/<name>.png, PACKAGING/hicolor/scalable/apps/<name>.svg and the
// site's WEB/icon-192.png, icon-512.png and icon-maskable-512.png; false when a write failed.
bool WriteAppIcons(const std::filesystem::path& packaging, const std::filesystem::path& web);

}  // namespace icons
