/*
 * Draws one place, swaps its two sides and starts the action behind each contact value. Initialize
 * copies the dock and the record, and drawing and taps then work from that copy through Record().
 * DrawPlace fills the labels, fits the details area and schedules the delayed settling steps.
 * Whenever the side changes, FitDetails measures the one now shown and passes the difference on to
 * the fold.
 */
#include "screens/place_lists/place_prefab.h"

#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "catalogue/utils_text.h"
#include "engine/config/config.h"
#include "engine/image/image_library.h"
#include "engine/layout.h"
#include "engine/runtime.h"
#include "screens/common/detail_look.h"
#include "screens/common/screen_look.h"
#include "screens/common/settle_passes.h"
#include "screens/common/shared_texts.h"
#include "screens/place_lists/place_list_menu.h"
#include "services/extensions.h"
#include "services/utils.h"

namespace screens {

namespace Extensions = services::Extensions;
namespace Utils = services::Utils;

namespace {

constexpr const char* kCheckContact = "Check_Contact";
constexpr SettlePasses kPlacePasses{"Fix_PlaceActive", "Fix_PlaceDesactive", "Fix_PlaceEnd"};

}  // namespace

void PlacePrefab::RequireLinks(engine::LinkCheck& check) const {
  check.Require("docks", docks)
      .Require("appImageColors", appImageColors)
      .Require("assets", assets)
      .Require("config", config)
      .Require("placeName", placeName)
      .Require("placeImage", placeImage)
      .Require("placeType", placeType)
      .Require("placeAddress", placeAddress)
      .Require("placePhone", placePhone)
      .Require("placeWebsite", placeWebsite)
      .Require("placeEmail", placeEmail)
      .Require("Name", Name)
      .Require("Info", Info)
      .Require("Contact", Contact)
      .Require("contactTransform", contactTransform)
      .Require("infoCanvasGroup", infoCanvasGroup)
      .Require("contactCanvasGroup", contactCanvasGroup)
      .Require("contactOption", contactOption)
      .Require("workingHours", workingHours);
}

void PlacePrefab::Initialize(int id, PlaceListMenu& _listMenu) {
  // The order matters: CopyRecord reads the dock copied here, and DrawPlace reads the record it
  // copies.
  dock = docks->SelectedDock();
  CopyRecord(dock, id);
  listMenu = &_listMenu;
  DrawPlace();
  listMenu->placePrefabs.push_back(this);
}

void PlacePrefab::DrawPlace() {
  const catalogue::API::Place& place = Record();
  placeName->SetText(place.name);
  placeImage->SetSprite(assets->LoadSprite(place.photo));
  DrawKind();
  placeType->SetText(std::string(catalogue::API::Name(place.type)));
  // The labels show what Set_Reticiencias returns, while the taps use the record itself, so a
  // changed label never alters the address that is opened.
  placeEmail->SetText(docks->Set_Reticiencias(place.email));
  placeWebsite->SetText(docks->Set_Reticiencias(place.website));
  placeAddress->SetText(docks->Set_Reticiencias(place.address));
  placePhone->SetText(place.phone);
  // A real place may have only the contact a source gives: the others get no row.
  for (engine::Text* value : {placeEmail, placeWebsite, placeAddress, placePhone}) look::ShowRowWithValueOnly(*value);
  workingHours->Init(place.workingHours);
  // Must follow the texts, the hidden contact rows and the working hours, since all of them can
  // change the height it measures.
  FitDetails();
  Extensions::ForceLayoutRebuilder(*contactTransform);
  Contact->SetActive(true);

  // Scheduled ahead of the layout passes, the first of which is also due at 0.1 s: a shop's check
  // hides the contact area and the passes bring it back.
  Invoke(kCheckContact, kSettleStep, [this] { Check_Contact(); });
  Name->SetActive(true);
  Info->SetActive(true);
  ScheduleSettlePasses(*this, kPlacePasses, 1, kSettleStep,
                       {[this] { FixPlaceActive(); }, [this] { FixPlaceInactive(); }, [this] { FixPlaceEnd(); }});
}

void PlacePrefab::Check_Name(const std::string& nameSearch) {
  if (catalogue::Utils::ContainsString(Record().name, nameSearch)) {
    ActivatePlace();
  } else {
    DeactivatePlace();
  }
}

void PlacePrefab::ActivatePlace() { GetNode().SetActive(true); }

void PlacePrefab::DeactivatePlace() { GetNode().SetActive(false); }

void PlacePrefab::DeletePlace() { GetNode().Destroy(); }

void PlacePrefab::Set_CanvasGroup(engine::CanvasGroup& canvasGroup, bool active) { look::SetShown(canvasGroup, active); }

void PlacePrefab::Active_Contact() {
  Set_CanvasGroup(*infoCanvasGroup, false);
  Set_CanvasGroup(*contactCanvasGroup, true);
  FitDetails();
}

void PlacePrefab::Desactive_Contact() {
  Set_CanvasGroup(*infoCanvasGroup, true);
  Set_CanvasGroup(*contactCanvasGroup, false);
  FitDetails();
}

// Callers switch the canvas groups first, because the interactable flag selects the side to
// measure. If the area was 330 high and the shown side needs 250, the change is -80: the area
// becomes 250 and an unfolded height of 594 becomes 514. Without a detailsHeight nothing is
// fitted, and without a fold only the area changes.
void PlacePrefab::FitDetails() {
  if (detailsHeight == nullptr) return;
  const engine::Node& shown = contactCanvasGroup->interactable ? *Contact : *Info;
  const float height = engine::GetLayoutSizes(shown, 1).preferred;
  const float change = height - detailsHeight->preferredHeight;
  // Also spares a resting row a needless FinishExpandAnimation.
  if (change == 0.0F) return;
  detailsHeight->minHeight = detailsHeight->preferredHeight = height;
  if (fold == nullptr) return;
  // Adjusted even while the row is folded, so that the next unfolding ends at the right height.
  fold->expandPrefabSize += change;
  // An expanded row at rest takes its new height at once; a running fold ends on it.
  if (!fold->isShrink && !fold->IsAnimating()) fold->FinishExpandAnimation();
}

void PlacePrefab::Press_Contact() {
  if (contactCanvasGroup->interactable) {
    Desactive_Contact();
  } else {
    Active_Contact();
  }
  Extensions::ForceLayoutRebuilder(*contactTransform);
  // Read after the swap, so the icon matches the side now shown.
  contactOption->SetSprite(appImageColors->Set_ContactsSprite(contactCanvasGroup->interactable));
}

// The restaurant row passes its phone label's text, which holds the record's number: the same call.
void PlacePrefab::Press_Phone() { Utils::CallPhone(GetRuntime().GetPlatform(), Record().phone); }

void PlacePrefab::Press_Website() { Utils::OpenURL(GetRuntime().GetPlatform(), Record().website); }

void PlacePrefab::Press_Email() {
  Utils::SendEmail(GetRuntime().GetPlatform(), Record().email, EmailSubject(config->version), "", "");
}

void PlacePrefab::Press_Address() {
  Utils::GoToGoogleMaps(GetRuntime().GetPlatform(), *config, std::string_view(Record().address));
}

// Hands over the sprite the row already shows, so the photo is not loaded again.
void PlacePrefab::Press_Image() { listMenu->Show_ZoomImage(placeImage->GetSprite()); }

// The kind of row picks the rectangle through LayoutRect. It is rebuilt before its visibility
// changes, in the hiding pass too.
void PlacePrefab::SettleLayout(bool show) {
  engine::Node& rect = LayoutRect();
  Extensions::ForceLayoutRebuilder(rect);
  rect.SetActive(show);
}

void PlacePrefab::FixPlaceActive() { SettleLayout(true); }

void PlacePrefab::FixPlaceInactive() { SettleLayout(false); }

// The last pass has to show the area, or it would stay hidden after FixPlaceInactive.
void PlacePrefab::FixPlaceEnd() { SettleLayout(true); }

}  // namespace screens
