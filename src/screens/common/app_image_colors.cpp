/*
 * Turns a flag, a place type or the map's current style into one of the authored pictures, scales
 * or colours. The look-ups only read the fields, while Change_MapType also acts on the live map
 * and the saved settings, and the Draw and Set_DockButton methods apply look-up results to
 * widgets.
 */
#include "screens/common/app_image_colors.h"

#include "catalogue/app_saved_data.h"
#include "engine/node.h"
#include "map/map.h"

namespace screens {

namespace API = catalogue::API;

AppImageColors::Picture AppImageColors::Change_MapType(bool _isSatellite) const {
  // The map changes first because the icon returned below is read back from it, not from the
  // argument or the saved value.
  map::Map::Live().ChangeMapType(_isSatellite ? map::Map::MapType::satellite : map::Map::MapType::terrain);
  appSavedData->isSatellite = _isSatellite;
  appSavedData->SaveData();
  return Check_MapType();
}

AppImageColors::Picture AppImageColors::Check_MapType() const {
  return map::Map::Live().Is_MapTypeSatellite() ? mapTypeSat : mapTypeMap;
}

void AppImageColors::Draw_MapPointer(bool isMainDock, engine::Image& image, engine::Node& rectangle) const {
  image.SetSprite(Change_DockPointer(isMainDock));
  const Scale scale = Change_DockScale(isMainDock);
  // Only the first two of the three scale values reach the node.
  rectangle.SetLocalScale({scale[0], scale[1]});
}

AppImageColors::Picture AppImageColors::Change_DockPointer(bool isMainDock) const {
  return isMainDock ? dockPointer : shelterDockPointer;
}

AppImageColors::Scale AppImageColors::Change_DockScale(bool isMainDock) const {
  return isMainDock ? dockScale : shelterDockScale;
}

AppImageColors::Picture AppImageColors::Change_DockIcon(bool isMainDock) const {
  return isMainDock ? dockIcon : shelterIcon;
}

engine::Color AppImageColors::Change_DockColor(bool isMainDock) const {
  return isMainDock ? dockIconColor : shelterIconColor;
}

// Either widget may be null and is then skipped, so a button without a picture, or the reverse, is
// accepted. With lenght 0 a Restaurant button is disabled and shows restaurantOff; with 3 it is
// enabled and shows restaurantOn.
void AppImageColors::Set_DockButton(const DocksButton& docksButton, int lenght) const {
  const bool enabled = lenght != 0;
  if (docksButton.button != nullptr) docksButton.button->interactable = enabled;
  if (docksButton.Image != nullptr) docksButton.Image->SetSprite(Set_DockSprite(docksButton.placeType, enabled));
}

AppImageColors::Picture AppImageColors::Set_DockSprite(API::PlaceType placeType, bool isActive) const {
  switch (placeType) {
    case API::PlaceType::NauticalShop:
      return isActive ? nauticStoreOn : nauticStoreOff;
    case API::PlaceType::Restaurant:
      return isActive ? restaurantOn : restaurantOff;
    case API::PlaceType::Tourism:
      return isActive ? tourismActivityOn : tourismActivityOff;
  }
  // Reached only by a value outside the three cases; a new place type needs its own case to get a
  // picture.
  return nullptr;
}

AppImageColors::Picture AppImageColors::Set_ContactsSprite(bool isActive) const {
  return isActive ? contactOn : contactOff;
}

}  // namespace screens
