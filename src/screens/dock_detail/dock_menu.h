// DockMenu: everything the catalogue holds about the dock FilterDocks::Select_dockId names: photo
// (full screen on a tap), name, kind icon, a banner when the dock is closed or in ruins,
// coordinates, radio channel, what sailors and sources say (sourced_facts.h), a contact panel
// (phone, e-mail, address, directions; a contact the dock lacks gets no row), the working hours, the berth prices by boat length, the services
// as chips, a map picture and three buttons to the dock's shops, restaurants and tourism
// companies, each pressable only when the dock has such places.
//
// The screen is drawn completely every time it becomes visible. Its overlay covers it from then
// until the last of the timed layout passes (0.1 s to 0.5 s after the draw), and covers it again
// before it leaves. A service chip makes its service the only filter and opens the dock list. The
// back key closes the picture viewer first.
#pragma once

#include <string>
#include <vector>

#include "catalogue/api.h"
#include "engine/links.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "navigation/fix_background.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"
#include "screens/common/app_image_colors.h"
#include "screens/common/opening_hours.h"
#include "screens/common/prefab.h"
#include "screens/common/working_hours.h"
#include "screens/dock_detail/fit_image_in_screen.h"
#include "screens/dock_detail/price_prefab.h"
#include "screens/dock_detail/sea_state_block.h"
#include "screens/dock_detail/sourced_facts.h"
#include "screens/header/filter_layout.h"
#include "screens/header/filter_services_activities_prefab.h"
#include "services/velk_pitch_zoom.h"

namespace catalogue {
class Docks;
class FilterDocks;
}  // namespace catalogue

namespace engine {
struct Config;
class ImageLibrary;
}  // namespace engine

namespace screens {

class DockMenu : public navigation::Menu {
 public:
  // The timed layout passes run this far apart, the first this long after the draw.
  static constexpr double kPassInterval = 0.1;

  // --- Authored values ------------------------------------------------------------------------------
  catalogue::Docks* docks = nullptr;
  catalogue::FilterDocks* filterDocks = nullptr;
  const AppImageColors* appImageColors = nullptr;
  // The pictures of the catalogue, by asset name.
  engine::ImageLibrary* assets = nullptr;
  // The web hosts of the directions and the version of the e-mail subject.
  const engine::Config* config = nullptr;
  engine::Image* dockPhoto = nullptr;
  engine::Text* dockName = nullptr;
  // "Marina" or "Shelter harbour", under the name.
  engine::Text* dockKind = nullptr;
  engine::Text* dockCoordinates = nullptr;
  engine::Text* dockRadio = nullptr;
  // The radio's caption and value, hidden while the dock has no radio channel.
  engine::Node* radioFact = nullptr;
  // The distance, the range in nautical miles and the true bearing from the user.
  engine::Text* dockWay = nullptr;
  // Each contact row shows only while the dock has that contact.
  engine::Text* phoneInfoDock = nullptr;
  engine::Text* emailInfoDock = nullptr;
  engine::Text* addressInfoDock = nullptr;
  // The status banner and the "From sailors and sources" card.
  SourcedFacts* sourcedFacts = nullptr;
  // The screen's content; its width sizes the price cells.
  engine::Node* rectDockMenu = nullptr;
  // Brought back to the top at each draw.
  engine::ScrollView* scroll = nullptr;
  engine::Node* pricesArea = nullptr;
  engine::Node* listPricesParent = nullptr;
  engine::GridLayoutGroup* priceParentGridLayoutGroup = nullptr;
  engine::Node* infoDockPanel = nullptr;
  engine::Image* dockIcon = nullptr;
  AppImageColors::DocksButton nauticStoreButton;
  AppImageColors::DocksButton restaurantButton;
  AppImageColors::DocksButton tourismActivityButton;
  engine::Image* contactOption = nullptr;
  engine::Image* dockMap = nullptr;
  const navigation::MenuLinker* listOfNauticalShopMenu = nullptr;
  const navigation::MenuLinker* listOfRestaurantMenu = nullptr;
  const navigation::MenuLinker* listOfTourismMenu = nullptr;
  const navigation::MenuLinker* listOfDocksMenu = nullptr;
  Prefab<PricePrefab> pricePrefab;
  engine::Node* parentServiceArea = nullptr;
  Prefab<FilterServicesActivitiesPrefab> dockServicePrefab;
  // Where new chips wait for their width.
  engine::Node* servicePlace = nullptr;
  catalogue::API::FilterLayout dockService;
  services::VelkPitchZoom* velkPitchZoom = nullptr;
  navigation::FixBackground* fixBackground = nullptr;
  FitImageInScreen* fitImageInScreen = nullptr;
  WorkingHours* workingHours = nullptr;
  // The toast that confirms a share.
  const navigation::MenuLinker* toastPopUp = nullptr;
  // A full star while the dock is a favourite, an empty one otherwise; a tap marks or unmarks it.
  engine::Text* favouriteStar = nullptr;
  // "Open now" or when it opens, under the working hours.
  hours::OpenNowLabel* openNow = nullptr;
  // The sea and the wind at the harbour; none: not shown.
  SeaStateBlock* seaStateBlock = nullptr;
  // The links the screen cannot do without, checked when it is built.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State ----------------------------------------------------------------------------------------
  // The list chosen by the last place button.
  const navigation::MenuLinker* next_Menu = nullptr;
  std::vector<PricePrefab*> list_PricePrefab;
  catalogue::API::Docks dock;

  // --- Drawing --------------------------------------------------------------------------------------
  void Draw_DockMenu();
  void Populate_Services();
  void Populate_Prices();
  void Clear_PricesList();
  void Fix_ServicesActive();
  void Fix_ServicesDesactive();
  void Fix_ServicesEnd();

  // --- Buttons --------------------------------------------------------------------------------------
  // A service chip was pressed.
  void Select_Filter();
  void Press_PhoneDockMenu();
  void PressFavourite();
  // Hands the harbour's text to the system to pass on, and says "Copied" when it took it.
  void PressShare();
  void Press_NauticShop();
  void Press_Restaurant();
  void Press_Tourism();
  void GotoNextMenu();
  void Press_Phone();
  void Press_Email();
  void Press_Address();
  void Press_Go();
  void Go_GoogleMaps();
  void Press_Photo();
  void Press_Map();
  void Show_ZoomImage(std::shared_ptr<engine::Sprite> image);
  void Hide_ZoomImage();

  void OnBackPressed() override;
  void GoToBack();

 protected:
  void OnShow() override;

 private:
  void PressPlace(const navigation::MenuLinker* list);
  // Rebuilds the services chip area now, then shows or hides the services section.
  void SettleServices(bool show);
  void DrawFavourite();
};

}  // namespace screens
