/*
 * Draws the app icon in two ways and writes the files. The PNGs are painted on a Canvas by
 * DrawAppIcon, while AppIconSvg spells the same picture out as text. Both take the tile's measures
 * from the constants below, given on a 360-pixel tile, so a change there reaches both. The SVG
 * does not call DrawMark, so a change to the anchor's drawing there has to be repeated here by
 * hand. WriteAppIcons runs both and folds every write's outcome into one result.
 */
#include "app_icons.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "common/write_bytes.h"
#include "drawers.h"
#include "engine/image/image_codec.h"

namespace icons {
namespace {

using namespace tone;

// The tile's corner on the skin's 360-pixel mark, and the mark's size on it.
constexpr float kTileSize = 360;
constexpr float kCornerRadius = 84;
constexpr float kInset = 4;
constexpr float kMarkSize = 250;
// A maskable icon keeps what matters inside the middle 80 % circle that launchers may cut to.
constexpr float kSafeZone = 0.8F;
const Color kTileTop = Color::Hex(0x1A5A85);

// The alpha is dropped. Rounding, rather than cutting off, brings a channel stored as n/255 back
// as n. Channels must lie within 0 to 1: nothing clamps them, and a larger one would print three
// digits.
std::string Hex(Color color) {
  const auto channel = [](float value) { return static_cast<int>(std::lround(value * 255.0F)); };
  return fmt::format("#{:02x}{:02x}{:02x}", channel(color.r), channel(color.g), channel(color.b));
}

}  // namespace

void DrawAppIcon(Canvas& c, AppIconShape shape) {
  // At 16 pixels the scale is about 0.044, which makes the corner 3.7 pixels and the mark 11.1.
  const float scale = c.Size().x / kTileSize;
  if (shape == AppIconShape::Tile) {
    const Shape tile = Box(c.Centre(), c.Size() / 2 - Vec2{kInset, kInset} * scale, kCornerRadius * scale);
    // The gradient runs between the canvas's corners, not the inset tile's, as the SVG's does with
    // its user-space units.
    c.Fill(tile, LinearGradient({0, 0}, kTileTop, c.Size(), kDeepSea));
    DrawMark(c, c.Centre(), kMarkSize * scale, kWhite, kBuoy);
  } else {
    c.Fill(Box(c.Centre(), c.Size() / 2, 0), LinearGradient({0, 0}, kTileTop, c.Size(), kDeepSea));
    // The mark is 0.8 * 0.72 = 0.576 of the width, about 295 pixels of 512, against 356 on a tile
    // of that size.
    DrawMark(c, c.Centre(), c.Size().x * kSafeZone * 0.72F, kWhite, kBuoy);
  }
}

// The same drawing as DrawAppIcon's tile, in SVG's own terms: the glyph's strokes on its 24-unit
// grid, the wave a polyline of the same samples, and the gap the wave cuts in the anchor a mask.
std::string AppIconSvg() {
  const float size = kTileSize;
  const float mark = kMarkSize;
  const float cx = size / 2;
  const float cy = size / 2;
  // Half the wave's stroke width: the wave is drawn 2 of these wide and the gap 4.2, which leaves
  // 1.1 clear on each side.
  const float line = mark * kMarkLine;
  std::string wave;
  for (const Vec2 point : MarkCrest({cx, cy}, mark)) {
    wave += fmt::format("{}{:.2f},{:.2f}", wave.empty() ? "" : " ", point.x, point.y);
  }
  // The anchor glyph is drawn on a 24-unit grid, placed 0.86 of the mark wide, a little above centre.
  const float glyphSize = mark * 0.86F;
  // For the mark of 250 the glyph is 215 wide, so a grid unit is about 8.96 pixels and the glyph's
  // corner lands at (72.5, 55).
  const float unit = glyphSize / 24.0F;
  const float gx = cx - glyphSize / 2;
  const float gy = cy - mark * 0.07F - glyphSize / 2;
  // A triangle at the end of the anchor's arc, which has radius 8 about (12, 12). (ox, oy) points
  // outwards and (lx, ly) along the arc, its sense set by turning. The tip lies 2.8 units on, the
  // base 0.7 back and 4.6 wide. With y downwards, 152 degrees needs 1 and 28 degrees needs -1 for
  // the tips to point up.
  const auto fluke = [&](float degrees, float turning) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0F;
    const float ex = 12 + 8 * std::cos(a);
    const float ey = 12 + 8 * std::sin(a);
    const float ox = std::cos(a);
    const float oy = std::sin(a);
    const float lx = -oy * turning;
    const float ly = ox * turning;
    return fmt::format("{:.3f},{:.3f} {:.3f},{:.3f} {:.3f},{:.3f}", ex + lx * 2.8F, ey + ly * 2.8F,
                       ex + ox * 2.3F - lx * 0.7F, ey + oy * 2.3F - ly * 0.7F, ex - ox * 2.3F - lx * 0.7F,
                       ey - oy * 2.3F - ly * 0.7F);
  };
  const float arcFrom = 28 * std::numbers::pi_v<float> / 180.0F;
  const float arcTo = 152 * std::numbers::pi_v<float> / 180.0F;
  // The gap's mask sits on the outer group because its points are in tile pixels; on the inner one
  // the glyph's transform would move and scale it. A literal brace added to this text must be
  // doubled for fmt.
  return fmt::format(
      R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
  <title>Brelmo</title>
  <defs>
    <linearGradient id="sea" x1="0" y1="0" x2="{size}" y2="{size}" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="{top}"/>
      <stop offset="1" stop-color="{deep}"/>
    </linearGradient>
    <mask id="gap" maskUnits="userSpaceOnUse" x="0" y="0" width="{size}" height="{size}">
      <rect width="{size}" height="{size}" fill="#fff"/>
      <polyline points="{wave}" fill="none" stroke="#000" stroke-width="{gap:.2f}" stroke-linecap="round" stroke-linejoin="round"/>
    </mask>
  </defs>
  <rect x="{inset}" y="{inset}" width="{inner}" height="{inner}" rx="{radius}" fill="url(#sea)"/>
  <g mask="url(#gap)">
    <g transform="translate({gx:.3f} {gy:.3f}) scale({unit:.5f})" fill="none" stroke="{white}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
      <circle cx="12" cy="3.9" r="2"/>
      <path d="M12 5.9V20M8 9.2H16M{ax0:.3f} {ay0:.3f}A8 8 0 0 1 {ax1:.3f} {ay1:.3f}"/>
      <polygon points="{fluke1}" fill="{white}" stroke-width="0.7"/>
      <polygon points="{fluke2}" fill="{white}" stroke-width="0.7"/>
    </g>
  </g>
  <polyline points="{wave}" fill="none" stroke="{buoy}" stroke-width="{line:.2f}" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
)svg",
      fmt::arg("size", size), fmt::arg("top", Hex(kTileTop)), fmt::arg("deep", Hex(kDeepSea)), fmt::arg("wave", wave),
      fmt::arg("gap", line * 4.2F), fmt::arg("inset", kInset), fmt::arg("inner", size - 2 * kInset),
      fmt::arg("radius", kCornerRadius), fmt::arg("gx", gx), fmt::arg("gy", gy), fmt::arg("unit", unit),
      fmt::arg("white", Hex(kWhite)), fmt::arg("ax0", 12 + 8 * std::cos(arcFrom)), fmt::arg("ay0", 12 + 8 * std::sin(arcFrom)),
      fmt::arg("ax1", 12 + 8 * std::cos(arcTo)), fmt::arg("ay1", 12 + 8 * std::sin(arcTo)), fmt::arg("fluke1", fluke(152, 1)),
      fmt::arg("fluke2", fluke(28, -1)), fmt::arg("buoy", Hex(kBuoy)), fmt::arg("line", line * 2));
}

bool WriteAppIcons(const std::filesystem::path& packaging, const std::filesystem::path& web) {
  bool written = true;
  const auto draw = [&](int size, AppIconShape shape, const std::filesystem::path& file) {
    Canvas canvas(size, size);
    DrawAppIcon(canvas, shape);
    // The write comes before `&& written`, so one that returns false does not keep the later files
    // from being written.
    written = tools::WriteBytes(file, engine::EncodePng(canvas.ToTexture())) && written;
  };
  for (const int size : kHicolorSizes) {
    draw(size, AppIconShape::Tile,
         packaging / "hicolor" / fmt::format("{0}x{0}", size) / "apps" / (std::string(kAppIconName) + ".png"));
  }
  const std::string svg = AppIconSvg();
  written = tools::WriteBytes(packaging / "hicolor" / "scalable" / "apps" / (std::string(kAppIconName) + ".svg"),
                              std::vector<std::uint8_t>(svg.begin(), svg.end())) &&
            written;
  draw(192, AppIconShape::Tile, web / "icon-192.png");
  draw(512, AppIconShape::Tile, web / "icon-512.png");
  draw(512, AppIconShape::FullBleed, web / "icon-maskable-512.png");
  return written;
}

}  // namespace icons
