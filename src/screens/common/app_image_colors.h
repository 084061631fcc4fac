// The app's shared choice of pictures and colours: the map pointer of a marina and of a shelter
// harbour with their scales, the map-style button's two icons, the on and off pictures of the
// place buttons and of the contact toggles, and the kind icon and colour of a dock. One object for
// the whole run, owned by the scene; the values are authored (app_image_colors_template.h).
// Its map-style switch also applies the style to the map and saves it at once.
#pragma once

#include <array>
#include <memory>

#include "catalogue/api.h"
#include "engine/math.h"
#include "engine/texture.h"
#include "engine/widgets.h"

namespace catalogue {
class AppSavedData;
}  // namespace catalogue

namespace engine {
class Node;
}

namespace screens {

class AppImageColors {
 public:
  // One place button of the dock detail screen.
  struct DocksButton {
    engine::Button* button = nullptr;
    engine::Image* Image = nullptr;
    catalogue::API::PlaceType placeType = catalogue::API::PlaceType::NauticalShop;
  };
  using Scale = std::array<float, 3>;
  using Picture = std::shared_ptr<engine::Sprite>;

  // --- Authored values ----------------------------------------------------------------------------
  // Where the map style is saved; MakeAppImageColors sets it.
  catalogue::AppSavedData* appSavedData = nullptr;
  Picture dockPointer;
  Scale dockScale{1.0F, 1.0F, 1.0F};
  Picture shelterDockPointer;
  Scale shelterDockScale{1.0F, 1.0F, 1.0F};
  // The map-style button while the satellite style is on, and while it is not.
  Picture mapTypeSat;
  Picture mapTypeMap;
  Picture nauticStoreOn;
  Picture nauticStoreOff;
  Picture restaurantOn;
  Picture restaurantOff;
  Picture tourismActivityOn;
  Picture tourismActivityOff;
  // A contact panel's toggle, open and closed.
  Picture contactOn;
  Picture contactOff;
  Picture dockIcon;
  engine::Color dockIconColor;
  Picture shelterIcon;
  engine::Color shelterIconColor;

  // --- Map style (needs the live map controller) --------------------------------------------------
  // Applies the style to the map, saves it and returns the icon that now belongs on the button.
  Picture Change_MapType(bool _isSatellite) const;
  // The icon of the style the map shows.
  [[nodiscard]] Picture Check_MapType() const;

  // --- Look-ups -----------------------------------------------------------------------------------
  // Gives the image the pointer picture of the kind and the rectangle the kind's scale.
  void Draw_MapPointer(bool isMainDock, engine::Image& image, engine::Node& rectangle) const;
  [[nodiscard]] Picture Change_DockPointer(bool isMainDock) const;
  [[nodiscard]] Scale Change_DockScale(bool isMainDock) const;
  [[nodiscard]] Picture Change_DockIcon(bool isMainDock) const;
  [[nodiscard]] engine::Color Change_DockColor(bool isMainDock) const;
  // The button can be pressed exactly when lenght is not 0, and shows its on or off picture.
  void Set_DockButton(const DocksButton& docksButton, int lenght) const;
  // None for a place type without pictures.
  [[nodiscard]] Picture Set_DockSprite(catalogue::API::PlaceType placeType, bool isActive) const;
  [[nodiscard]] Picture Set_ContactsSprite(bool isActive) const;
};

}  // namespace screens
