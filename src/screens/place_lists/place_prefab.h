// PlacePrefab: one row of a dock's place list: the place's photo (full screen on a tap), name, type
// and working hours on its information side, and its address, phone, web site and e-mail on its
// contact side, each starting its external action. The contact button swaps the two sides; the
// list's search shows or hides the row by name. The row copies its records when it is initialised
// and never writes them back.
//
// A new row settles over 0.3 s: its contact check at 0.1 s, then three layout callbacks at 0.1,
// 0.2 and 0.3 s that rebuild the contact area's rectangle and show, hide and show it again.
//
// NauticStorePrefab and RestaurantPrefab are its two kinds (nautic_store.h, restaurant.h). Their
// shared operations carry the kind-neutral names: DrawPlace is Draw_NauticStore and
// Draw_Restaurant, DeletePlace is Delete_NauticStore and Destroy_Restaurant, ActivatePlace and
// DeactivatePlace show and hide the row, FixPlaceActive, FixPlaceInactive and FixPlaceEnd are
// the layout callbacks of both.
#pragma once

#include <string>

#include "catalogue/api.h"
#include "engine/component.h"
#include "engine/links.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "screens/common/app_image_colors.h"
#include "screens/common/working_hours.h"
#include "screens/place_lists/prefab_animation.h"

namespace catalogue {
class Docks;
class FilterDocks;
}  // namespace catalogue

namespace engine {
struct Config;
class ImageLibrary;
}  // namespace engine

namespace screens {

class PlaceListMenu;

class PlacePrefab : public engine::Behaviour {
 public:
  // The delays of the settling steps after a draw.
  static constexpr double kSettleStep = 0.1;

  // --- Authored values ------------------------------------------------------------------------------
  catalogue::Docks* docks = nullptr;
  catalogue::FilterDocks* filterDocks = nullptr;
  const AppImageColors* appImageColors = nullptr;
  // The pictures of the catalogue, by asset name.
  engine::ImageLibrary* assets = nullptr;
  // The version of the e-mail subject and the hosts of the directions.
  const engine::Config* config = nullptr;
  engine::Text* placeName = nullptr;
  engine::Image* placeImage = nullptr;
  engine::Text* placeType = nullptr;
  engine::Text* placeAddress = nullptr;
  engine::Text* placePhone = nullptr;
  engine::Text* placeWebsite = nullptr;
  engine::Text* placeEmail = nullptr;
  // The name bar, the information area and the contact area.
  engine::Node* Name = nullptr;
  engine::Node* Info = nullptr;
  engine::Node* Contact = nullptr;
  // Rebuilt when the contact area changes.
  engine::Node* contactTransform = nullptr;
  engine::CanvasGroup* infoCanvasGroup = nullptr;
  engine::CanvasGroup* contactCanvasGroup = nullptr;
  engine::Image* contactOption = nullptr;
  WorkingHours* workingHours = nullptr;
  // The height of the area both sides share, fitted to the side shown, and the fold whose expanded
  // height follows it (both may be absent: the area then keeps its height).
  engine::LayoutElement* detailsHeight = nullptr;
  PrefabAnimation* fold = nullptr;
  // All of the above but detailsHeight and fold (and filterDocks, which the store reads itself),
  // checked when the row is built; a kind of row adds its own.
  virtual void RequireLinks(engine::LinkCheck& check) const;

  // --- State ----------------------------------------------------------------------------------------
  PlaceListMenu* listMenu = nullptr;
  catalogue::API::Docks dock;

  // Copies the selected dock and its place with this id, draws the row and joins the list's rows.
  void Initialize(int id, PlaceListMenu& _listMenu);
  void DrawPlace();
  // Shown when the name contains the text, both lower-cased with the culture; no accent folding.
  void Check_Name(const std::string& nameSearch);
  void ActivatePlace();
  void DeactivatePlace();
  void DeletePlace();

  void Set_CanvasGroup(engine::CanvasGroup& canvasGroup, bool active);
  void Active_Contact();
  void Desactive_Contact();
  void Press_Contact();
  // The contact check of a new row (it differs between the kinds).
  virtual void Check_Contact() = 0;

  void Press_Phone();
  void Press_Website();
  void Press_Email();
  void Press_Address();
  void Press_Image();

  void FixPlaceActive();
  void FixPlaceInactive();
  void FixPlaceEnd();

  // The place's record as copied into the row.
  [[nodiscard]] virtual const catalogue::API::Place& Record() const = 0;

 protected:
  // Copies the record with this id from the dock into the row.
  virtual void CopyRecord(const catalogue::API::Docks& selectedDock, int id) = 0;
  // Drawn after the name and the photo, before the type.
  virtual void DrawKind() {}
  // The rectangle the layout callbacks rebuild, show and hide.
  [[nodiscard]] virtual engine::Node& LayoutRect() const = 0;

 private:
  void SettleLayout(bool show);
  // Sizes the shared area to the side shown, so a card ends under what it shows.
  void FitDetails();
};

}  // namespace screens
