/*
 * Fills an AppImageColors from the skin's picture and colour tables, through two small helpers
 * that turn an enumerator into a table index. The result is returned by value, but keeps a pointer
 * to the settings it was given.
 */
#include "screens/common/app_image_colors_template.h"

#include <cstddef>

namespace screens {

using skin::ColorSheet;
using skin::SpriteSheet;
using skin::UIData;

namespace {

// Picture enumerators count from 1 and the table from 0, so value 5 reads entry 4. A value of 0
// would wrap to a huge index, and at() throws for any index outside the table.
AppImageColors::Picture Picture(const UIData& skin, SpriteSheet sprite) {
  return skin.spritesheet.at(static_cast<std::size_t>(sprite) - 1);
}

// Colours need no shift: the enumerator is the index itself.
engine::Color Colour(const UIData& skin, ColorSheet color) { return skin.colors.at(static_cast<std::size_t>(color)); }

}  // namespace

AppImageColors MakeAppImageColors(const UIData& skin, catalogue::AppSavedData& appSavedData) {
  AppImageColors values;
  values.appSavedData = &appSavedData;
  values.dockPointer = Picture(skin, SpriteSheet::DockPointer);
  values.dockScale = {1.0F, 1.0F, 1.0F};
  values.shelterDockPointer = Picture(skin, SpriteSheet::ShelterDockPointer);
  values.shelterDockScale = {0.85F, 0.85F, 1.0F};
  // The button shows the style a tap switches to.
  values.mapTypeSat = Picture(skin, SpriteSheet::MapViewType);
  // The names cross over on purpose here: mapTypeMap, shown over the road map, holds the satellite
  // icon.
  values.mapTypeMap = Picture(skin, SpriteSheet::SatViewType);
  values.nauticStoreOn = Picture(skin, SpriteSheet::ActiveNauticalShops);
  values.nauticStoreOff = Picture(skin, SpriteSheet::InactiveNauticalShops);
  values.restaurantOn = Picture(skin, SpriteSheet::ActiveRestaurant);
  values.restaurantOff = Picture(skin, SpriteSheet::InactiveRestaurant);
  values.tourismActivityOn = Picture(skin, SpriteSheet::ActiveActivities);
  values.tourismActivityOff = Picture(skin, SpriteSheet::InactiveActivities);
  values.contactOn = Picture(skin, SpriteSheet::PhoneSelect);
  values.contactOff = Picture(skin, SpriteSheet::Phone);
  // The kind icons reuse the two pointer pictures, so replacing a pin in the skin changes both
  // uses.
  values.dockIcon = Picture(skin, SpriteSheet::DockPointer);
  values.dockIconColor = Colour(skin, ColorSheet::White);
  values.shelterIcon = Picture(skin, SpriteSheet::ShelterDockPointer);
  values.shelterIconColor = Colour(skin, ColorSheet::White);
  return values;
}

}  // namespace screens
