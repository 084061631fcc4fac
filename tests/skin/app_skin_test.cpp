#include "engine/folder_assets.h"
#include "skin/app_skin.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "engine/sdl/frontend/font_library.h"
#include "engine/image/image_library.h"
#include "engine/runtime.h"

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SkinImage;

namespace {

using engine::Color;

// The sheet as the app builds it, from the committed data folder.
class AppSkinTest : public ::testing::Test {
 protected:
  engine::FolderAssets bundle{BRELMO_DATA_DIR};
  engine::Runtime runtime;
  engine::ImageLibrary assets{bundle, runtime};
  skin::UIData sheet = skin::MakeAppSkin(assets);

  // With at(), a palette shorter than the enum throws instead of reading past its end.
  [[nodiscard]] Color Entry(ColorSheet color) const { return sheet.colors.at(static_cast<std::size_t>(color)); }
};

// The weights add up to 1, so a grey of 0.5 in every channel gives 0.5. Alpha is left out.
float Luminance(Color c) { return 0.2126F * c.r + 0.7152F * c.g + 0.0722F * c.b; }

TEST_F(AppSkinTest, EveryPictureIsItsAuthoredFileAtItsSize) {
  // With each picture one place before its entry, a sheet that ends at RemoveFilter holds exactly
  // as many pictures as that entry's value.
  ASSERT_EQ(sheet.spritesheet.size(), static_cast<std::size_t>(skin::SpriteSheet::RemoveFilter));
  for (const SkinImage& image : skin::SkinImages()) {
    SCOPED_TRACE(std::string(image.name));
    // Compares addresses, not contents: if two table rows shared one sprite, the lookup could
    // return only one of them and the other row would fail here.
    EXPECT_EQ(&skin::GetSkinImage(image.sprite), &image);
    const auto& sprite = sheet.spritesheet.at(static_cast<std::size_t>(image.sprite) - 1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(assets.IsPlaceholder(*sprite));
    EXPECT_EQ(sprite->name, "images/ui/" + std::string(image.name) + ".png");
    EXPECT_EQ(sprite->texture->Width(), image.width);
    EXPECT_EQ(sprite->texture->Height(), image.height);
  }
  EXPECT_THROW((void)skin::GetSkinImage(skin::SpriteSheet::Default), std::out_of_range);
}

TEST_F(AppSkinTest, TintedPicturesAreWhiteShapesAndNoPictureIsBlank) {
  for (const SkinImage& image : skin::SkinImages()) {
    SCOPED_TRACE(std::string(image.name));
    const engine::Texture& texture = *sheet.spritesheet.at(static_cast<std::size_t>(image.sprite) - 1)->texture;
    const auto& px = texture.Pixels();
    bool visible = false;
    bool onlyWhite = true;
    // A pixel is four bytes with alpha last. Fully transparent pixels are skipped, since their
    // colour is not seen.
    for (std::size_t i = 0; i < px.size(); i += 4) {
      if (px[i + 3] == 0) continue;
      visible = true;
      // A channel may be 254 or 255, so a rounding difference of one step passes and 253 does not.
      onlyWhite = onlyWhite && px[i] >= 254 && px[i + 1] >= 254 && px[i + 2] >= 254;
    }
    EXPECT_TRUE(visible);
    // Only tinted pictures have to be white; the others may have any colours but still need one
    // visible pixel.
    if (image.kind == skin::SkinImageKind::Tinted) {
      EXPECT_TRUE(onlyWhite);
    }
  }
}

// A renamed or dropped entry must not leave its old picture behind.
TEST_F(AppSkinTest, PictureFolderHoldsExactlyTheSheetsPictures) {
  std::set<std::string> expected;
  for (const SkinImage& image : skin::SkinImages()) expected.insert(std::string(image.name) + ".png");
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BRELMO_DATA_DIR) / "images/ui")) {
    found.insert(entry.path().filename().string());
  }
  // Sets compare without regard to order, which directory iteration does not promise. A missing
  // file and an extra one both break the equality.
  EXPECT_EQ(found, expected);
}

TEST_F(AppSkinTest, PaletteHasOneColourPerEntryThatLooksLikeItsName) {
  ASSERT_EQ(sheet.colors.size(), static_cast<std::size_t>(ColorSheet::RightBlue) + 1);
  EXPECT_EQ(Entry(ColorSheet::White), Color::White());
  EXPECT_EQ(Entry(ColorSheet::Transparent).a, 0.0F);
  const Color blue = Entry(ColorSheet::Blue);
  EXPECT_EQ(blue.a, 1.0F);
  EXPECT_GT(blue.b, blue.r);
  EXPECT_LT(Luminance(blue), 0.25F) << "a deep navy";
  // Blue50 is tied to Blue at half opacity, so changing one means changing the other.
  EXPECT_EQ(Entry(ColorSheet::Blue50), blue.WithAlpha(0.5F));
  const Color gray = Entry(ColorSheet::Gray);
  EXPECT_NEAR(gray.r, gray.b, 0.15F);
  EXPECT_GT(Luminance(gray), 0.3F);
  EXPECT_LT(Luminance(gray), 0.7F);
  const Color yellow = Entry(ColorSheet::Yellow);
  EXPECT_GT(yellow.r, 0.8F);
  EXPECT_GT(yellow.g, 0.6F);
  EXPECT_LT(yellow.b, 0.4F);
  const Color red = Entry(ColorSheet::Red);
  EXPECT_GT(red.r, 0.7F);
  EXPECT_LT(red.g, 0.4F);
  EXPECT_LT(Luminance(Entry(ColorSheet::Black)), 0.1F);
  const Color sea = Entry(ColorSheet::RightBlue);
  EXPECT_GT(sea.b, sea.r);
  EXPECT_GT(Luminance(sea), Luminance(blue) + 0.15F) << "brighter than the navy";
  // SkinColor takes no sheet, so its answers are held to the sheet's list entry by entry.
  for (std::size_t i = 0; i < sheet.colors.size(); ++i)
    EXPECT_EQ(skin::SkinColor(static_cast<ColorSheet>(i)), sheet.colors[i]);
}

TEST_F(AppSkinTest, EveryFontIsARealFaceOfItsOwnName) {
  ASSERT_EQ(sheet.fonts.size(), static_cast<std::size_t>(FontSheet::BaskervilleBold) + 1);
  ASSERT_EQ(sheet.fontAssets.size(), static_cast<std::size_t>(skin::FontAssetSheet::OpenSansRegular) + 1);
  const engine::sdl::FontLibrary fonts;
  std::vector<std::string> names = sheet.fonts;
  names.insert(names.end(), sheet.fontAssets.begin(), sheet.fontAssets.end());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto& face = fonts.Resolve(name, engine::FontStyle::Normal);
    // The file's name without its extension has to be the requested name, which a substitute face
    // would not have.
    EXPECT_EQ(face.file.stem().string(), name) << "resolved to a fallback";
    EXPECT_EQ(face.syntheticStyle, TTF_STYLE_NORMAL);
    EXPECT_TRUE(std::filesystem::is_regular_file(face.file));
    // A search by rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(face.file.string().rfind("/usr/share/fonts/", 0), 0U);
  }
  // A set drops duplicates, so a font listed twice would make it smaller than the list.
  EXPECT_EQ(std::set<std::string>(sheet.fonts.begin(), sheet.fonts.end()).size(), sheet.fonts.size());
  EXPECT_NE(sheet.fonts[static_cast<std::size_t>(FontSheet::BaskervilleBold)].find("Bold"), std::string::npos);
  EXPECT_NE(sheet.fonts[static_cast<std::size_t>(FontSheet::RobotoBold)].find("Bold"), std::string::npos);
}

TEST_F(AppSkinTest, EachFontSizeHoldsTheNumberItsNameEndsWith) {
  const std::pair<FontSizes, std::string> sizes[] = {
      {FontSizes::Title80, "Title80"},   {FontSizes::Title60, "Title60"},       {FontSizes::Text40, "Text40"},
      {FontSizes::Text30, "Text30"},     {FontSizes::Text20, "Text20"},         {FontSizes::Text34, "Text34"},
      {FontSizes::Title100, "Title100"}, {FontSizes::subtitle50, "subtitle50"},
  };
  ASSERT_EQ(sheet.fontSizes.size(), std::size(sizes));
  for (const auto& [entry, name] : sizes) {
    // In "Title100" the first digit is at position 5, so the rest reads "100" and the sheet must
    // hold 100 at that entry.
    const std::size_t digits = name.find_first_of("0123456789");
    EXPECT_EQ(sheet.fontSizes.at(static_cast<std::size_t>(entry)), std::stoi(name.substr(digits))) << name;
  }
}

}  // namespace
