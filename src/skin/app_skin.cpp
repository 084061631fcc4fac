/*
 * Holds the table of interface pictures and builds the skin sheet from it and from the palette.
 * The table is the one source for the pictures: it is handed out whole, looked up by enumerator,
 * and walked row by row to load the sprites. Its order therefore becomes the order of
 * UIData::spritesheet, where an entry is found at its enumerator's value minus one. Checks at
 * compile time keep the tables in step with the enumerations.
 */
#include "skin/app_skin.h"

#include <array>
#include <stdexcept>

#include "skin/app_palette.h"

namespace skin {

namespace {

using enum SkinImageKind;
using S = SpriteSheet;

// Full-screen backdrops and covers are drawn at the reference screen's size.
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
// This and the next three are sides of square pictures, given as both width and height in a row.
constexpr int kIcon = 96;
constexpr int kRoundButton = 120;
constexpr int kPlaceButton = 200;
constexpr int kEmblem = 320;

// A new SpriteSheet entry needs a row at the same place here. The name must repeat the enumerator
// letter for letter, unusual spellings such as ScroolDownGradient included, because SkinImagePath
// makes the file name from it. The order check below compares enumerators and the row count, not
// names, sizes or kinds, so those need care by hand.
constexpr std::array kImages{
    SkinImage{S::SplashScreen, "SplashScreen", kScreenWidth, kScreenHeight, Coloured},
    SkinImage{S::BackgroundContact, "BackgroundContact", kScreenWidth, kScreenHeight, Coloured},
    SkinImage{S::BackgroundPopupPermitions, "BackgroundPopupPermitions", kScreenWidth, kScreenHeight, Coloured},
    SkinImage{S::BackgroundPrefabList, "BackgroundPrefabList", 1000, 320, Coloured},
    SkinImage{S::DockGoBackgroundButton, "DockGoBackgroundButton", 960, 150, Tinted},
    SkinImage{S::DockWithGradiant, "DockWithGradiant", kScreenWidth, 720, Coloured},
    SkinImage{S::FilterBtn, "FilterBtn", 300, 96, Tinted},
    SkinImage{S::FilterSearch, "FilterSearch", kIcon, kIcon, Tinted},
    SkinImage{S::FilterSelected, "FilterSelected", 300, 96, Tinted},
    SkinImage{S::ForegroundDockPhoto, "ForegroundDockPhoto", kScreenWidth, 720, Coloured},
    SkinImage{S::GpsErrorBallon, "GpsErrorBallon", 640, 220, Coloured},
    SkinImage{S::HeaderGradient, "HeaderGradient", kScreenWidth, 360, Tinted},
    SkinImage{S::LanguageSelectLine, "LanguageSelectLine", 140, 12, Tinted},
    SkinImage{S::ListBg, "ListBg", kScreenWidth, kScreenHeight, Coloured},
    SkinImage{S::MapView, "MapView", kIcon, kIcon, Tinted},
    SkinImage{S::NamePointer, "NamePointer", 360, 100, Coloured},
    SkinImage{S::PhotoMask, "PhotoMask", 600, 400, Tinted},
    SkinImage{S::PhotoShadow, "PhotoShadow", 640, 440, Coloured},
    SkinImage{S::PopupPermition, "PopupPermition", 900, 640, Coloured},
    SkinImage{S::ScroolDownGradient, "ScroolDownGradient", kScreenWidth, 200, Tinted},
    SkinImage{S::View, "View", kIcon, kIcon, Tinted},
    SkinImage{S::YellowLine, "YellowLine", 200, 10, Coloured},
    SkinImage{S::Sorvic, "Sorvic", kEmblem, kEmblem, Coloured},
    SkinImage{S::ActiveActivities, "ActiveActivities", kPlaceButton, kPlaceButton, Tinted},
    SkinImage{S::ActiveNauticalShops, "ActiveNauticalShops", kPlaceButton, kPlaceButton, Tinted},
    SkinImage{S::ActiveRestaurant, "ActiveRestaurant", kPlaceButton, kPlaceButton, Tinted},
    SkinImage{S::Arrow, "Arrow", kIcon, kIcon, Tinted},
    SkinImage{S::ArrowBall, "ArrowBall", kRoundButton, kRoundButton, Tinted},
    SkinImage{S::Back, "Back", kIcon, kIcon, Tinted},
    SkinImage{S::BlueForegroundLanguage, "BlueForegroundLanguage", 120, 80, Coloured},
    SkinImage{S::Brelmo, "Brelmo", 360, 360, Coloured},
    SkinImage{S::Close, "Close", kIcon, kIcon, Tinted},
    SkinImage{S::CloseDockMap, "CloseDockMap", kRoundButton, kRoundButton, Coloured},
    SkinImage{S::Compass, "Compass", kRoundButton, kRoundButton, Coloured},
    SkinImage{S::ErrorCompass, "ErrorCompass", kRoundButton, kRoundButton, Coloured},
    SkinImage{S::DivideTime, "DivideTime", 600, 4, Tinted},
    SkinImage{S::Tramont, "Tramont", kEmblem, kEmblem, Coloured},
    SkinImage{S::DockPointer, "DockPointer", 120, 150, Coloured},
    SkinImage{S::EcoPriceLength, "EcoPriceLength", kIcon, kIcon, Coloured},
    SkinImage{S::Filter, "Filter", kIcon, kIcon, Tinted},
    SkinImage{S::FindMyLocation, "FindMyLocation", kIcon, kIcon, Tinted},
    SkinImage{S::FlagFrance, "FlagFrance", 120, 80, Coloured},
    SkinImage{S::FlagGermany, "FlagGermany", 120, 80, Coloured},
    SkinImage{S::FlagPortugal, "FlagPortugal", 120, 80, Coloured},
    SkinImage{S::FlagSpain, "FlagSpain", 120, 80, Coloured},
    SkinImage{S::FlagUK, "FlagUK", 120, 80, Coloured},
    SkinImage{S::InactiveActivities, "InactiveActivities", kPlaceButton, kPlaceButton, Tinted},
    SkinImage{S::InactiveNauticalShops, "InactiveNauticalShops", kPlaceButton, kPlaceButton, Tinted},
    SkinImage{S::InactiveRestaurant, "InactiveRestaurant", kPlaceButton, kPlaceButton, Tinted},
    SkinImage{S::Pelorin, "Pelorin", kEmblem, kEmblem, Coloured},
    SkinImage{S::MapPointer, "MapPointer", 120, 150, Coloured},
    SkinImage{S::MapViewType, "MapViewType", kIcon, kIcon, Tinted},
    SkinImage{S::Phone, "Phone", kIcon, kIcon, Tinted},
    SkinImage{S::PhoneSelect, "PhoneSelect", kIcon, kIcon, Tinted},
    SkinImage{S::PriceLenght, "PriceLenght", kIcon, kIcon, Coloured},
    SkinImage{S::QuestionMark, "QuestionMark", kIcon, kIcon, Tinted},
    SkinImage{S::SatViewType, "SatViewType", kIcon, kIcon, Tinted},
    SkinImage{S::Settings, "Settings", kIcon, kIcon, Tinted},
    SkinImage{S::UnavailableImg, "UnavailableImg", 600, 400, Coloured},
    SkinImage{S::Website, "Website", kIcon, kIcon, Tinted},
    SkinImage{S::ContactsCoverPhoto, "ContactsCoverPhoto", kScreenWidth, 640, Coloured},
    SkinImage{S::FotoMarinaFunchal, "FotoMarinaFunchal", kScreenWidth, 720, Coloured},
    SkinImage{S::ContactsForegroundCoverPhoto, "ContactsForegroundCoverPhoto", kScreenWidth, 640, Coloured},
    SkinImage{S::PopUpBackground, "PopUpBackground", 900, 560, Coloured},
    SkinImage{S::BackgroundList, "BackgroundList", kScreenWidth, kScreenHeight, Coloured},
    SkinImage{S::ShelterDockPointer, "ShelterDockPointer", 120, 150, Coloured},
    SkinImage{S::RemoveFilter, "RemoveFilter", kIcon, kIcon, Tinted},
};

// The table is indexed by enumerator: one row per entry, in order, none missing.
constexpr bool IsInEnumeratorOrder() {
  // Default takes value 0 and has no row, so row i must hold value i + 1: SplashScreen (1) in row
  // 0, BackgroundContact (2) in row 1.
  for (std::size_t i = 0; i < kImages.size(); ++i) {
    if (static_cast<std::size_t>(kImages[i].sprite) != i + 1) return false;
  }
  // The loop alone would accept a table that stops early, so the count is compared with the last
  // enumerator's value. An entry added after RemoveFilter must take its place here.
  return kImages.size() == static_cast<std::size_t>(SpriteSheet::RemoveFilter);
}
// A row out of place stops the build; otherwise every lookup by position from there on could give
// a neighbour's picture.
static_assert(IsInEnumeratorOrder());

// Title80, Title60, Text40, Text30, Text20, Text34, Title100, subtitle50.
constexpr std::array kFontSizes{80, 60, 40, 30, 20, 34, 100, 50};
// Only the count is checked. The values must follow the enumerators, which are not sorted by size:
// Text34 is at position 5, after Text20, and must find 34 there.
static_assert(kFontSizes.size() == static_cast<std::size_t>(FontSizes::subtitle50) + 1);

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run and nothing
// is copied.
std::span<const SkinImage> SkinImages() { return kImages; }

const SkinImage& GetSkinImage(SpriteSheet sprite) {
  // For Default the subtraction below would wrap around to the largest size_t. at() would refuse
  // that too, but this message names the cause.
  if (sprite == SpriteSheet::Default) throw std::out_of_range("SpriteSheet::Default has no picture");
  // SplashScreen, value 1, reads row 0. A value cast from beyond the last enumerator makes at()
  // throw std::out_of_range.
  return kImages.at(static_cast<std::size_t>(sprite) - 1);
}

// The position is the enumerator's own value, with no shift as for sprites: Yellow is 5 and reads
// the sixth colour. at() checks the range, which SkinPaletteColor leaves to its caller.
engine::Color SkinColor(ColorSheet color) { return kSkinColors.at(static_cast<std::size_t>(color)); }

// The string_view is made a std::string first, so that operator+ can join it with the literals.
std::string SkinImagePath(const SkinImage& image) { return "images/ui/" + std::string(image.name) + ".png"; }

// The sheet is returned by value, while skin components keep only a plain pointer to theirs. The
// caller must store it where it outlives them and does not move.
UIData MakeAppSkin(engine::ImageLibrary& assets) {
  UIData sheet;
  sheet.spritesheet.reserve(kImages.size());
  // Exactly one push per row, whatever LoadSprite returns: skipping one would shift all later
  // sprites away from their enumerators.
  for (const SkinImage& image : kImages) sheet.spritesheet.push_back(assets.LoadSprite(SkinImagePath(image)));
  sheet.colors.assign(kSkinColors.begin(), kSkinColors.end());
  sheet.fonts.assign(kSkinFonts.begin(), kSkinFonts.end());
  // One name for the single FontAssetSheet enumerator. No compile-time check guards this list, so
  // a new enumerator needs its name added here.
  sheet.fontAssets = {"OpenSans-Regular"};
  sheet.fontSizes.assign(kFontSizes.begin(), kFontSizes.end());
  return sheet;
}

}  // namespace skin
