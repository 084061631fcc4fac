/*
 * Fills the detail page of one dock and answers its buttons. Each showing runs Draw_DockMenu,
 * which copies the selected dock into the member dock, writes that copy into the widgets, rebuilds
 * the chips and price cells and then schedules the timed layout passes. The press handlers read
 * the same copy, so they act on the dock that was drawn last. The overlay is hidden by the last
 * pass, and the place buttons raise it again before they open a list. Links named in RequireLinks
 * are used without a test; optional ones such as scroll or dockKind are tested where they are
 * used.
 */
#include "screens/dock_detail/dock_menu.h"

#include <utility>

#include "catalogue/docks.h"
#include "catalogue/favourites.h"
#include "catalogue/filter_docks.h"
#include "engine/config/config.h"
#include "engine/image/image_library.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "localisation/translate.h"
#include "navigation/toast_pop_up.h"
#include "screens/common/detail_look.h"
#include "screens/common/sailing_text.h"
#include "screens/common/screen_exit.h"
#include "screens/common/screen_look.h"
#include "screens/common/settle_passes.h"
#include "screens/common/shared_texts.h"
#include "screens/common/sourced_text.h"
#include "screens/dock_detail/harbour_share_text.h"
#include "services/extensions.h"
#include "services/utils.h"

namespace screens {

namespace Extensions = services::Extensions;
namespace Utils = services::Utils;

namespace {

constexpr float kToastFromBottom = 240.0F;
constexpr float kToastSeconds = 2.0F;

// The same three names go to the cancel and to the schedule call in Draw_DockMenu. If they
// differed, a second draw would leave the passes of the first one running.
constexpr SettlePasses kServicePasses{"Fix_ServicesActive", "Fix_ServicesDesactive", "Fix_ServicesEnd"};

int Count(std::size_t size) { return static_cast<int>(size); }

}  // namespace

// A link that is missing from this chain must be tested for null at its use, as toastPopUp and
// openNow are. Code that starts to use such a link without a test has to add it here.
void DockMenu::RequireLinks(engine::LinkCheck& check) const {
  check.Require("docks", docks)
      .Require("filterDocks", filterDocks)
      .Require("appImageColors", appImageColors)
      .Require("assets", assets)
      .Require("config", config)
      .Require("dockPhoto", dockPhoto)
      .Require("dockName", dockName)
      .Require("dockCoordinates", dockCoordinates)
      .Require("dockRadio", dockRadio)
      .Require("phoneInfoDock", phoneInfoDock)
      .Require("emailInfoDock", emailInfoDock)
      .Require("addressInfoDock", addressInfoDock)
      .Require("rectDockMenu", rectDockMenu)
      .Require("pricesArea", pricesArea)
      .Require("listPricesParent", listPricesParent)
      .Require("priceParentGridLayoutGroup", priceParentGridLayoutGroup)
      .Require("infoDockPanel", infoDockPanel)
      .Require("dockIcon", dockIcon)
      .Require("contactOption", contactOption)
      .Require("dockMap", dockMap)
      .Require("listOfNauticalShopMenu", listOfNauticalShopMenu)
      .Require("listOfRestaurantMenu", listOfRestaurantMenu)
      .Require("listOfTourismMenu", listOfTourismMenu)
      .Require("listOfDocksMenu", listOfDocksMenu)
      .Require("pricePrefab", pricePrefab)
      .Require("parentServiceArea", parentServiceArea)
      .Require("dockServicePrefab", dockServicePrefab)
      .Require("servicePlace", servicePlace)
      .Require("dockService.filterArea", dockService.filterArea)
      .Require("velkPitchZoom", velkPitchZoom)
      .Require("fixBackground", fixBackground)
      .Require("fitImageInScreen", fitImageInScreen)
      .Require("workingHours", workingHours);
}

void DockMenu::OnShow() { Draw_DockMenu(); }

// The star is redrawn from what the favourites hold after the toggle, not flipped by itself, so it
// can't drift from them. Without favourites a press changes nothing.
void DockMenu::PressFavourite() {
  if (filterDocks->favourites == nullptr) return;
  filterDocks->favourites->Toggle(dock);
  DrawFavourite();
}

// A platform with no share sheet and a sheet that refuses the text end the same way, with a
// warning in the log and no toast. The null test comes first, so ShareText is called only on a
// sheet that exists.
void DockMenu::PressShare() {
  engine::IShareSheet* share = GetRuntime().GetPlatform().share;
  if (share == nullptr || !share->ShareText(HarbourShareText(dock, *config))) {
    engine::Log::Warning("The harbour could not be shared");
    return;
  }
  if (toastPopUp == nullptr) return;
  OpenMenuOfType<navigation::ToastPopUp>(*toastPopUp)
      .ShowMessage(localisation::Translate::This("SHARE_COPIED"), kToastFromBottom, kToastSeconds, {});
}

// Without favourites the star is drawn empty, the same as for a dock that isn't marked.
void DockMenu::DrawFavourite() {
  if (favouriteStar == nullptr) return;
  const bool favourite = filterDocks->favourites != nullptr && filterDocks->favourites->Contains(dock);
  favouriteStar->SetText(favourite ? look::kFullStar : look::kEmptyStar);
}

void DockMenu::Draw_DockMenu() {
  // The copy comes first because all that follows reads it, including Populate_Services,
  // Populate_Prices and the last layout pass, which runs after this method has returned.
  dock = docks->SelectedDock();
  dockPhoto->SetSprite(assets->LoadSprite(dock.photo));

  appImageColors->Set_DockButton(nauticStoreButton, Count(dock.nauticalShops.size()));
  appImageColors->Set_DockButton(restaurantButton, Count(dock.restaurants.size()));
  appImageColors->Set_DockButton(tourismActivityButton, Count(dock.tourismCompanies.size()));

  dockName->SetText(dock.name);
  dockCoordinates->SetText(dock.coordinatesMaps);
  dockIcon->SetSprite(appImageColors->Change_DockIcon(dock.isMainDock));
  if (dockKind != nullptr) dockKind->SetText(localisation::Translate::This(sourced::KindKey(dock)));
  if (sourcedFacts != nullptr) sourcedFacts->Draw(dock);

  // The contact panel starts closed at each draw, and its icon is set to match.
  // Press_PhoneDockMenu later changes the two together.
  infoDockPanel->SetActive(false);
  contactOption->SetSprite(appImageColors->Set_ContactsSprite(false));
  phoneInfoDock->SetText(dock.phone);
  emailInfoDock->SetText(dock.email);
  // Without an address the row names the point its directions go to.
  addressInfoDock->SetText(IsNotDefined(dock.address) ? dock.coordinatesMaps : dock.address);
  // Both labels already hold their new text here, and the rows are judged by it. The address row
  // isn't among them, as it falls back to the coordinates.
  look::ShowRowWithValueOnly(*phoneInfoDock);
  look::ShowRowWithValueOnly(*emailInfoDock);
  dockRadio->SetText(DefinedOrEmpty(dock.radio));
  if (seaStateBlock != nullptr) seaStateBlock->Show(dock.id);
  // The label's text decides, so caption and value disappear together when DefinedOrEmpty has left
  // it empty.
  if (radioFact != nullptr) radioFact->SetActive(!dockRadio->GetText().empty());
  if (dockWay != nullptr) {
    const sailing::Way way = sailing::WayTo(dock.coordinatesGPS);
    dockWay->SetText(sailing::DistanceText(way.kilometres, sailing::DistanceUnit::Kilometres) + " · " +
                     sailing::RangeAndBearingText(way));
  }
  dockMap->SetSprite(assets->LoadSprite(dock.mapImage));
  workingHours->Init(dock.workingHours);
  if (openNow != nullptr) openNow->Show(dock.workingHours);
  DrawFavourite();

  Populate_Services();
  Populate_Prices();
  // The screen runs the fit: on the first showing its children are not yet in the scene.
  StartRoutine(fitImageInScreen->ResizeImage());
  if (scroll != nullptr) Extensions::ScrollToTop(*scroll);

  // A draw restarts the passes of an earlier one.
  CancelSettlePasses(*this, kServicePasses);
  // Two rounds of the show and hide passes and then the end pass make five, 0.1 s apart, so the
  // overlay goes 0.5 s after the draw.
  ScheduleSettlePasses(
      *this, kServicePasses, 2, kPassInterval,
      {[this] { Fix_ServicesActive(); }, [this] { Fix_ServicesDesactive(); }, [this] { Fix_ServicesEnd(); }});
}

void DockMenu::Populate_Services() {
  // The old chips go before new ones are made; otherwise every showing would add the dock's
  // services once more.
  dockService.Clear_List();
  parentServiceArea->SetActive(!dock.dockServices.empty());
  for (const catalogue::API::DockServices service : dock.dockServices) {
    FilterServicesActivitiesPrefab& chip = dockServicePrefab.Instantiate(*servicePlace);
    chip.Initialize(
        service, dockService, [this] { Select_Filter(); }, true);
  }
}

void DockMenu::Clear_PricesList() {
  // Each row is cleared while the list still names it. The pointers are dropped afterwards, so no
  // later draw reaches a row that is already cleared.
  for (auto row = list_PricePrefab.rbegin(); row != list_PricePrefab.rend(); ++row) (*row)->Clear_Price();
  list_PricePrefab.clear();
}

void DockMenu::Populate_Prices() {
  // Clearing comes before the test for an empty list, so a dock without prices doesn't keep the
  // cells of the dock shown before it.
  Clear_PricesList();
  if (dock.dockPrices.empty()) {
    pricesArea->SetActive(false);
    return;
  }
  pricesArea->SetActive(true);
  // Three cells across the grid's width inside its padding, which lines the cells' faces up with
  // the cards above and below.
  const engine::Padding& padding = priceParentGridLayoutGroup->padding;
  // The 3 has to match the grid's column count in the template. With a width of 1080 and a padding
  // of 30 on each side, a cell becomes (1080 - 60) / 3 = 340 wide; its height is left as it was.
  priceParentGridLayoutGroup->cellSize = {(rectDockMenu->Width() - padding.left - padding.right) / 3.0F,
                                          priceParentGridLayoutGroup->cellSize.y};
  for (std::size_t i = 0; i < dock.dockPrices.size(); ++i) {
    // A cell is given its index in dock.dockPrices and this menu, not the price itself.
    pricePrefab.Instantiate(*listPricesParent).Initialize(static_cast<int>(i), *this);
  }
  Extensions::ForceLayoutRebuilder(*pricesArea);
}

// The rebuild runs in the state the pass before left behind. The first pass shows the section, the
// second rebuilds it while shown and then hides it, and the next two repeat this.
void DockMenu::SettleServices(bool show) {
  Extensions::ForceLayoutRebuilder(*dockService.filterArea);
  parentServiceArea->SetActive(show);
}

void DockMenu::Fix_ServicesActive() { SettleServices(true); }

void DockMenu::Fix_ServicesDesactive() { SettleServices(false); }

// The passes before this one ignore whether the dock has services and leave the section hidden, so
// its real state is set here. That happens before the overlay goes, so the flicker isn't seen.
void DockMenu::Fix_ServicesEnd() {
  parentServiceArea->SetActive(!dock.dockServices.empty());
  fixBackground->Hide();
}

// This only opens the list and sets no filter. Unlike the place buttons it doesn't raise the
// overlay first.
void DockMenu::Select_Filter() { OpenMenu(*listOfDocksMenu); }

void DockMenu::Press_PhoneDockMenu() {
  const bool show = !infoDockPanel->ActiveSelf();
  infoDockPanel->SetActive(show);
  contactOption->SetSprite(appImageColors->Set_ContactsSprite(show));
}

// The target is stored before the overlay is shown, because the callback given to Show reads it
// through GotoNextMenu. GotoNextMenu therefore needs a place button to have been pressed first.
void DockMenu::PressPlace(const navigation::MenuLinker* list) {
  next_Menu = list;
  fixBackground->Show([this] { GotoNextMenu(); });
}

void DockMenu::Press_NauticShop() { PressPlace(listOfNauticalShopMenu); }

void DockMenu::Press_Restaurant() { PressPlace(listOfRestaurantMenu); }

void DockMenu::Press_Tourism() { PressPlace(listOfTourismMenu); }

void DockMenu::GotoNextMenu() { OpenMenu(*next_Menu); }

void DockMenu::Press_Phone() { Utils::CallPhone(GetRuntime().GetPlatform(), dock.phone); }

void DockMenu::Press_Email() {
  Utils::SendEmail(GetRuntime().GetPlatform(), dock.email, EmailSubject(config->version), "", "");
}

void DockMenu::Press_Address() { Go_GoogleMaps(); }

void DockMenu::Press_Go() { Go_GoogleMaps(); }

// Serves both the address row and the directions button. A defined address is sent as text;
// otherwise the GPS coordinates are sent, while the row itself displays coordinatesMaps.
void DockMenu::Go_GoogleMaps() {
  if (!IsNotDefined(dock.address)) {
    Utils::GoToGoogleMaps(GetRuntime().GetPlatform(), *config, std::string_view(dock.address));
  } else {
    Utils::GoToGoogleMaps(GetRuntime().GetPlatform(), *config, dock.coordinatesGPS);
  }
}

// The viewer gets the sprite the widget holds at this moment, so nothing is loaded again.
void DockMenu::Press_Photo() { Show_ZoomImage(dockPhoto->GetSprite()); }

void DockMenu::Press_Map() { Show_ZoomImage(dockMap->GetSprite()); }

void DockMenu::Show_ZoomImage(std::shared_ptr<engine::Sprite> image) { velkPitchZoom->Show(std::move(image), false); }

void DockMenu::Hide_ZoomImage() { velkPitchZoom->HideIfOpen(); }

void DockMenu::OnBackPressed() {
  GoBackBehindOverlay(velkPitchZoom, *fixBackground, [this] { GoToBack(); });
}

// The qualified call reaches the base class. A plain OnBackPressed() would enter the override
// above and come back here through its callback.
void DockMenu::GoToBack() { Menu::OnBackPressed(); }

}  // namespace screens
