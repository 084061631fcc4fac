// The app's one skin sheet: the authored pictures, palette, fonts and sizes of Brelmo.
//
// Every SpriteSheet entry but Default has a picture images/ui/<EnumeratorName>.png under the data
// folder, drawn by tools/icons from the same table SkinImages() gives here, at the size it gives,
// in units of the 1080-wide reference screen (toolbar icons 96 x 96, map pointers 120 x 150,
// flags 120 x 80).
//
// Pictures come in two kinds. Tinted ones are white shapes with alpha only, so the colour of the
// UIImageD that shows them paints them: Blue on light surfaces, White on dark ones. Coloured ones
// carry their own colours (pointers, flags, the logo, boats, compasses, backgrounds and covers)
// and are shown with White. Pictures that a screen swaps under one fixed tint (a place button's
// on and off pictures, the two map-style icons, the two boat icons) are of one kind.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/image/image_library.h"
#include "skin/ui_data.h"

namespace skin {

enum class SkinImageKind { Tinted, Coloured };

struct SkinImage {
  SpriteSheet sprite;
  // The enumerator's name, which is also the file's stem.
  std::string_view name;
  int width;
  int height;
  SkinImageKind kind;
};

// Every SpriteSheet entry but Default, in enumerator order (entry v at position v - 1).
[[nodiscard]] std::span<const SkinImage> SkinImages();
// Throws std::out_of_range for Default, which has no picture.
[[nodiscard]] const SkinImage& GetSkinImage(SpriteSheet sprite);
// The picture's name relative to the data folder: "images/ui/Back.png".
[[nodiscard]] std::string SkinImagePath(const SkinImage& image);

// The palette entry of the sheet, for drawing the pictures in the same colours.
[[nodiscard]] engine::Color SkinColor(ColorSheet color);

// The sheet with every entry filled: pictures loaded through the app's image library (a missing
// file gives its placeholder), the nautical palette, Roboto and DejaVu Serif faces, Open Sans for
// rich text, and each font size holding the number its name ends with.
[[nodiscard]] UIData MakeAppSkin(engine::ImageLibrary& assets);

}  // namespace skin
