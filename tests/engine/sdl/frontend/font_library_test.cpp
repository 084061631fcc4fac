// Fonts by name from the system's folders, and measuring with them.
#include "engine/sdl/frontend/font_library.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace frontend_tests {
namespace {

using engine::FontStyle;

// The style is looked up as a separate face of the family first, and only when there is none does
// SDL2_ttf have to imitate it.
TEST(FontLibrary, ResolvesNamesAndStylesToTheFamilysOwnFaces) {
  const engine::sdl::FontLibrary fonts;
  struct Case {
    const char* name;
    FontStyle style;
    const char* file;
    int synthetic;
  };
  const Case cases[] = {
      {"Roboto-Regular", FontStyle::Normal, "Roboto-Regular.ttf", TTF_STYLE_NORMAL},
      {"Roboto-Regular", FontStyle::Bold, "Roboto-Bold.ttf", TTF_STYLE_NORMAL},
      {"Roboto-Regular", FontStyle::BoldItalic, "Roboto-BoldItalic.ttf", TTF_STYLE_NORMAL},
      {"Roboto-Medium", FontStyle::Normal, "Roboto-Medium.ttf", TTF_STYLE_NORMAL},
      {"Roboto-Bold", FontStyle::Normal, "Roboto-Bold.ttf", TTF_STYLE_NORMAL},
      {"OpenSans-Regular", FontStyle::Italic, "OpenSans-Italic.ttf", TTF_STYLE_NORMAL},
      {"DejaVuSans", FontStyle::Normal, "DejaVuSans.ttf", TTF_STYLE_NORMAL},
      {"DejaVuSans", FontStyle::Italic, "DejaVuSans-Oblique.ttf", TTF_STYLE_NORMAL},
      {"Roboto", FontStyle::Normal, "Roboto-Regular.ttf", TTF_STYLE_NORMAL},
      // No bold face of a medium weight: SDL2_ttf thickens the medium one.
      {"Roboto-Medium", FontStyle::Bold, "Roboto-Medium.ttf", TTF_STYLE_BOLD},
  };
  for (const Case& c : cases) {
    const auto& face = fonts.Resolve(c.name, c.style);
    // Only the file name is compared, since the folder a font is found in differs between systems.
    EXPECT_EQ(face.file.filename(), c.file) << c.name;
    EXPECT_EQ(face.syntheticStyle, c.synthetic) << c.name;
    // Finding the path is not enough: the face must also load at a real size.
    EXPECT_NE(fonts.Open(face, 14), nullptr) << c.name;
  }
}

TEST(FontLibrary, AnUnknownNameFallsBackToDejaVuSansWithOneWarning) {
  // Created before the library, so that a warning raised at any point of the library's life is
  // captured.
  const engine::LogCapture log;
  const engine::sdl::FontLibrary fonts;
  EXPECT_EQ(fonts.Resolve("NoSuchFont", FontStyle::Normal).file.filename(), "DejaVuSans.ttf");
  // The fallback keeps the requested style. This second lookup of the same missing name must add
  // no warning, so the count below stays at 1.
  EXPECT_EQ(fonts.Resolve("NoSuchFont", FontStyle::Bold).file.filename(), "DejaVuSans-Bold.ttf");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Font NoSuchFont not found, using DejaVuSans"));
}

TEST(FontLibrary, MeasuresWithTheRealGlyphsAtAnyRenderScale) {
  engine::sdl::FontLibrary fonts;
  const float narrow = fonts.LineWidth("Roboto-Regular", FontStyle::Normal, 20, "iiii");
  const float wide = fonts.LineWidth("Roboto-Regular", FontStyle::Normal, 20, "WWWW");
  EXPECT_GT(narrow, 0.0F);
  // Both strings have four characters, so a width estimated from their number alone would make
  // them equal and fail here.
  EXPECT_GT(wide, 2.5F * narrow);
  EXPECT_GT(fonts.LineWidth("Roboto-Bold", FontStyle::Normal, 20, "Brelmo"),
            fonts.LineWidth("Roboto-Regular", FontStyle::Normal, 20, "Brelmo"));

  // Interface units stay interface units when the pixels double.
  const float atOne = fonts.LineWidth("Roboto-Regular", FontStyle::Normal, 18, "Marinas and docks");
  const float heightAtOne = fonts.LineHeight("Roboto-Regular", FontStyle::Normal, 18);
  // From here size 18 is rendered at 36 pixels. A width given back in pixels would be about double
  // and far outside the tolerance, which only leaves room for glyph sizes being rounded
  // differently at the two scales.
  fonts.SetRenderScale(2.0F);
  EXPECT_NEAR(fonts.LineWidth("Roboto-Regular", FontStyle::Normal, 18, "Marinas and docks"), atOne, 1.5F);
  EXPECT_NEAR(fonts.LineHeight("Roboto-Regular", FontStyle::Normal, 18), heightAtOne, 1.0F);
}

}  // namespace
}  // namespace frontend_tests
