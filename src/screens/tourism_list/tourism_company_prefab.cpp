/*
 * Draws one company's row from its own copy of the record and tells the list when the row is
 * complete. Initialize stores the record and callbacks, draws the texts and starts
 * Populate_Activities, which waits for the chip area to have a size and then creates the chips.
 * Each placed chip is counted, and the last one leads to Complete, which calls the list's counter.
 * Contacts and activities are two canvas groups switched against each other, while Check_Filters
 * switches the whole row on or off.
 */
#include "screens/tourism_list/tourism_company_prefab.h"

#include <utility>

#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "catalogue/utils_text.h"
#include "engine/config/config.h"
#include "engine/image/image_library.h"
#include "engine/runtime.h"
#include "screens/common/detail_look.h"
#include "screens/common/screen_look.h"
#include "screens/common/shared_texts.h"
#include "services/extensions.h"
#include "services/utils.h"

namespace screens {

namespace Utils = services::Utils;

namespace {

}  // namespace

void TourismCompanyPrefab::RequireLinks(engine::LinkCheck& check) const {
  check.Require("docks", docks)
      .Require("filterDocks", filterDocks)
      .Require("appImageColors", appImageColors)
      .Require("assets", assets)
      .Require("config", config)
      .Require("tourismCompanyName", tourismCompanyName)
      .Require("tourismCompanyImage", tourismCompanyImage)
      .Require("tourismCompanyEmail", tourismCompanyEmail)
      .Require("tourismCompanyPhone", tourismCompanyPhone)
      .Require("tourismCompanySite", tourismCompanySite)
      .Require("tourismCompanyAddress", tourismCompanyAddress)
      .Require("contact", contact)
      .Require("contactTransform", contactTransform)
      .Require("tourismName", tourismName)
      .Require("contactCanvasGroup", contactCanvasGroup)
      .Require("activityAreaCanvasGroup", activityAreaCanvasGroup)
      .Require("contactOption", contactOption)
      .Require("parentActivityArea", parentActivityArea)
      .Require("tourismActivityPrefab", tourismActivityPrefab)
      .Require("activityPlace", activityPlace)
      .Require("activity.filterArea", activity.filterArea)
      .Require("filterHorizontalLayoutGroupPrefab", filterHorizontalLayoutGroupPrefab)
      .Require("workingHours", workingHours);
}

void TourismCompanyPrefab::Initialize(int id, Header& _header,
                                      std::function<void(std::shared_ptr<engine::Sprite>)> zoomImage,
                                      const std::function<void(TourismCompanyPrefab&)>& registration,
                                      std::function<void()> addToCounter) {
  counterActivities = 0;
  dock = docks->SelectedDock();
  // The record is copied, so the row keeps its company even if another dock is selected later. A
  // negative index would become a huge std::size_t in the cast, and at() would throw instead of
  // reading outside the list.
  tourismCompany = dock.tourismCompanies.at(static_cast<std::size_t>(docks->Get_TourismCompanyIndex(id)));
  header = &_header;
  ZoomImage = std::move(zoomImage);
  // Both callbacks are stored before drawing, because drawing starts the routine that ends by
  // calling AddToCounter.
  AddToCounter = std::move(addToCounter);
  Draw_TourismCompany();
  if (registration) registration(*this);
}

void TourismCompanyPrefab::Draw_TourismCompany() {
  tourismCompanyName->SetText(tourismCompany.name);
  tourismCompanyImage->SetSprite(assets->LoadSprite(tourismCompany.photo));
  // The e-mail, site and address labels show what Set_Reticiencias returns, which need not equal
  // the record's text. The Press_ methods therefore take their values from tourismCompany and not
  // from the labels.
  tourismCompanyEmail->SetText(docks->Set_Reticiencias(tourismCompany.email));
  tourismCompanySite->SetText(docks->Set_Reticiencias(tourismCompany.website));
  tourismCompanyAddress->SetText(docks->Set_Reticiencias(tourismCompany.address));
  tourismCompanyPhone->SetText(tourismCompany.phone);
  // A real company may have only the contact a source gives: the others get no row.
  for (engine::Text* value : {tourismCompanyEmail, tourismCompanySite, tourismCompanyAddress, tourismCompanyPhone}) {
    look::ShowRowWithValueOnly(*value);
  }
  services::Extensions::ForceLayoutRebuilder(*contactTransform);
  contact->SetActive(true);
  // The contacts node stays active from here on; the delayed check and the later toggles change
  // only the canvas groups, which decide the area on view.
  Invoke("Check_Contact", kCheckContactDelay, [this] { Check_Contact(); });
  tourismName->SetActive(true);
  parentActivityArea->SetActive(true);
  workingHours->Init(tourismCompany.workingHours);
  StartRoutine(Populate_Activities());
}

engine::Routine TourismCompanyPrefab::Populate_Activities() {
  // While the size is 0 nothing is built and the row cannot complete, so the list's own wait goes
  // on as well.
  co_await engine::Until{[this] { return activity.Get_Size() != 0.0F; }};
  activity.Clear_List();
  // A company without activities has no chip to wait for: it is complete at once.
  if (tourismCompany.activities.empty()) {
    // Only chips call Aux_AddToCounter, so without this call a company with no activities would
    // hold up the whole list.
    Complete();
    co_return;
  }
  for (const catalogue::API::TourismActivities offered : tourismCompany.activities) {
    tourismActivityPrefab.Instantiate(*activityPlace)
        .Initialize(
            offered, activity, [this] { Select_Filter(); }, true, [this] { Aux_AddToCounter(); });
  }
}

void TourismCompanyPrefab::Aux_AddToCounter() {
  ++counterActivities;
  // Testing for equality makes Complete run once: with 5 activities it runs on the fifth report.
  // Initialize sets the count back to 0 for a new draw.
  if (counterActivities == static_cast<int>(tourismCompany.activities.size())) Complete();
}

void TourismCompanyPrefab::Complete() {
  // The minimum rows go in before the list is told, because the report of the last row lets the
  // list start its layout steps and the area must have its final height by then.
  activity.Set_PrefabMinimumSize(filterHorizontalLayoutGroupPrefab, kMinActivityRows);
  if (AddToCounter) AddToCounter();
}

// The search goes through the header and not just this row, since a new filter changes which of
// the other rows match too.
void TourismCompanyPrefab::Select_Filter() { header->Event_Search(); }

void TourismCompanyPrefab::Set_CanvasGroup(engine::CanvasGroup& canvasGroup, bool active) { look::SetShown(canvasGroup, active); }

void TourismCompanyPrefab::Check_Contact() { Desactive_Contact(); }

// This and Active_Contact each set both groups, so exactly one area is on view afterwards; setting
// just one could leave the two on top of each other or neither visible.
void TourismCompanyPrefab::Desactive_Contact() {
  Set_CanvasGroup(*activityAreaCanvasGroup, true);
  Set_CanvasGroup(*contactCanvasGroup, false);
}

void TourismCompanyPrefab::Active_Contact() {
  Set_CanvasGroup(*activityAreaCanvasGroup, false);
  Set_CanvasGroup(*contactCanvasGroup, true);
}

void TourismCompanyPrefab::Press_Contact() {
  // The contact group's interactable flag is the toggle's only state. It is read again after the
  // switch: if contacts were open, it is now false, so the name column comes back and the icon is
  // the one for closed contacts.
  if (contactCanvasGroup->interactable) {
    Desactive_Contact();
  } else {
    Active_Contact();
  }
  services::Extensions::ForceLayoutRebuilder(*contactTransform);
  const bool contactsShown = contactCanvasGroup->interactable;
  tourismName->SetActive(!contactsShown);
  contactOption->SetSprite(appImageColors->Set_ContactsSprite(contactsShown));
}

void TourismCompanyPrefab::Check_Filters(const std::string& name) {
  if (catalogue::Utils::ContainsString(tourismCompany.name, name) && Check_ContainActivity()) {
    Active_TourismCompany();
  } else {
    Desactive_TourismCompany();
  }
}

bool TourismCompanyPrefab::Check_ContainActivity() const {
  // The selection is read from the shared filterDocks at each call, so every row is tested against
  // the same current filters.
  return tourismCompany.Check_Activities(filterDocks->list_FilterTourismActivities);
}

void TourismCompanyPrefab::Active_TourismCompany() { GetNode().SetActive(true); }

void TourismCompanyPrefab::Desactive_TourismCompany() { GetNode().SetActive(false); }

void TourismCompanyPrefab::Press_Phone() { Utils::CallPhone(GetRuntime().GetPlatform(), tourismCompany.phone); }

void TourismCompanyPrefab::Press_Website() { Utils::OpenURL(GetRuntime().GetPlatform(), tourismCompany.website); }

void TourismCompanyPrefab::Press_Email() {
  Utils::SendEmail(GetRuntime().GetPlatform(), tourismCompany.email, EmailSubject(config->version), "", "");
}

void TourismCompanyPrefab::Press_Address() {
  Utils::GoToGoogleMaps(GetRuntime().GetPlatform(), *config, std::string_view(tourismCompany.address));
}

void TourismCompanyPrefab::Press_Image() {
  // Calling an empty std::function throws, so a tap on a row that was given no zoom callback does
  // nothing.
  if (ZoomImage) ZoomImage(tourismCompanyImage->GetSprite());
}

void TourismCompanyPrefab::Destroy_TourismCompany() { GetNode().Destroy(); }

}  // namespace screens
