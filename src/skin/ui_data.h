// The skin sheet: the app's images, colours, fonts, rich-text fonts and font sizes, each addressed
// by an enumerator instead of a file name or a number. One shared, read-only object for the run;
// skin components (ui_data_link.h) name the entries they want.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace skin {

// Position v - 1 of UIData::spritesheet; Default (0) has no image.
enum class SpriteSheet {
  Default,
  SplashScreen,
  BackgroundContact,
  BackgroundPopupPermitions,
  BackgroundPrefabList,
  DockGoBackgroundButton,
  DockWithGradiant,
  FilterBtn,
  FilterSearch,
  FilterSelected,
  ForegroundDockPhoto,
  GpsErrorBallon,
  HeaderGradient,
  LanguageSelectLine,
  ListBg,
  MapView,
  NamePointer,
  PhotoMask,
  PhotoShadow,
  PopupPermition,
  ScroolDownGradient,
  View,
  YellowLine,
  Sorvic,
  ActiveActivities,
  ActiveNauticalShops,
  ActiveRestaurant,
  Arrow,
  ArrowBall,
  Back,
  BlueForegroundLanguage,
  Brelmo,
  Close,
  CloseDockMap,
  Compass,
  ErrorCompass,
  DivideTime,
  Tramont,
  DockPointer,
  EcoPriceLength,
  Filter,
  FindMyLocation,
  FlagFrance,
  FlagGermany,
  FlagPortugal,
  FlagSpain,
  FlagUK,
  InactiveActivities,
  InactiveNauticalShops,
  InactiveRestaurant,
  Pelorin,
  MapPointer,
  MapViewType,
  Phone,
  PhoneSelect,
  PriceLenght,
  QuestionMark,
  SatViewType,
  Settings,
  UnavailableImg,
  Website,
  ContactsCoverPhoto,
  FotoMarinaFunchal,
  ContactsForegroundCoverPhoto,
  PopUpBackground,
  BackgroundList,
  ShelterDockPointer,
  RemoveFilter,
};

// Position in UIData::colors.
enum class ColorSheet { White, Transparent, Blue, Blue50, Gray, Yellow, Red, Black, RightBlue };

// Position in UIData::fonts.
enum class FontSheet { RobotoLight, RobotoMedium, RobotoBold, BaskervileRegular, BaskervilleBold };

// Position in UIData::fontAssets.
enum class FontAssetSheet { OpenSansRegular };

// Position in UIData::fontSizes; each entry holds the number its name ends with.
enum class FontSizes { Title80, Title60, Text40, Text30, Text20, Text34, Title100, subtitle50 };

struct UIData {
  std::vector<std::shared_ptr<engine::Sprite>> spritesheet;
  std::vector<engine::Color> colors;
  // Font names as engine::Text takes them.
  std::vector<std::string> fonts;
  // Font names of the rich-text labels.
  std::vector<std::string> fontAssets;
  std::vector<int> fontSizes;
};

}  // namespace skin
