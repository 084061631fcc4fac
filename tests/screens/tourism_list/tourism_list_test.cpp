// The tourism company list, driven through the real scene from the dock detail screen: filters
// cleared on the way in and out, rows narrowed by name and by the activities of the header and of
// the rows, the settling overlay, the contacts and the photo viewer.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "engine/layout.h"
#include "screens/header/filter_chip_template.h"
#include "screens/tourism_list/list_of_tourism_menu.h"
#include "tests/screens/dock_detail/dock_screens_fixture.h"

namespace screens::testing {

namespace API = catalogue::API;

namespace {

using API::TourismActivities;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Header preparation, chips measured and placed, seven settle steps and the uncover.
constexpr double kTourismSettle = 2.0;

class TourismListTest : public DockScreensFixture {
 protected:
  // Returns the screen itself, not a copy, so a test can later compare its address with Current()
  // to prove that the same list is still on top.
  ListOfTourismMenu& OpenTourism(int dock) {
    Open(dock);
    OpenPlaces("TourismActivityButton", kTourismSettle);
    auto* list = Current<ListOfTourismMenu>();
    EXPECT_NE(list, nullptr);
    return *list;
  }
  // Walks the rows in list order and skips the hidden ones, so ElementsAre on the result checks
  // the order as well as the filtering. The names come from each row's company record, not from
  // its label.
  static std::vector<std::string> ShownNames(const ListOfTourismMenu& list) {
    std::vector<std::string> names;
    for (const TourismCompanyPrefab* row : list.list_TourismCompanyPrefab) {
      if (row->GetNode().ActiveInHierarchy()) names.push_back(row->tourismCompany.name);
    }
    return names;
  }
  // Replaces the activities of a company of the catalogue before the list is opened.
  void SetActivities(int dock, size_t company, std::vector<TourismActivities> activities) {
    // The catalogue belongs to the scene, so the scene must exist before the edit. Later calls to
    // Start keep this scene and with it the changed companies.
    Start();
    // The change is made on a local list, which is then assigned back whole to the dock.
    auto companies = Scene().GetDocks().docks[static_cast<size_t>(dock)].tourismCompanies.Items();
    companies.at(company).activities = std::move(activities);
    Scene().GetDocks().docks[static_cast<size_t>(dock)].tourismCompanies = companies;
  }
  // Opens the header's activity tab and taps the chip showing the label.
  void TapHeaderChip(ListOfTourismMenu& list, const std::string& label) {
    // An alpha of 1 means the panel is already open. The button is then left alone, so a test can
    // tap several chips in a row.
    if (list.header->canvasActivitiesArea->alpha != 1.0F) {
      TapNamed("FilterButton");
      Wait(0.5);
    }
    for (FilterServicesActivitiesPrefab* chip : list.header->ActivityChips()) {
      if (chip->serviceName->GetText() != label) continue;
      const engine::Vec2 screen = Runtime().ScreenSize();
      // Scrolls until the chip's bottom edge lies in the upper 80% of the screen: on a screen 1000
      // high, a chip ending at 900 is scrolled until it ends at 800 or above. The limit of 40
      // steps ends the loop when the chip cannot get there.
      for (int notches = 0; notches < 40 && chip->GetNode().WorldRect().Bottom() > screen.y * 0.8F; ++notches) {
        engine::testing::WheelAt(Runtime(), list.header->rectActivitiesArea->WorldRect().Center(), -0.5F);
      }
      Tap(chip->GetNode());
      return;
    }
    // Reached only when no label matched. It marks the test as failed but does not stop it, so the
    // caller's next checks still run.
    ADD_FAILURE() << "no activity chip shows " << label;
  }

  // The companies of kQuintaDoLorde in the order the list shows them, which is also the index
  // SetActivities takes: 0 is kDiving, 1 is kKayaking, 2 is kDesertas.
  static constexpr const char* kDiving = "Mergulho da Ponta de São Lourenço (exemplo)";
  static constexpr const char* kKayaking = "Caiaque e Natureza Leste (exemplo)";
  static constexpr const char* kDesertas = "Expedições às Desertas (exemplo)";
};

// Leaves a search word and a service filter behind on the way to the list, then checks that both
// are gone once it opens.
TEST_F(TourismListTest, OpensWithNoSearchAndNoFilterOnEveryCompanyOfTheDock) {
  Start();
  Type("quinta");
  Wait(0.2);
  catalogue::FilterDocks& filters = Scene().GetFilterDocks();
  filters.AddOrRemoveDockService(API::DockServices::Showers);
  // Proves that the word reached the shared filters; without this, finding it empty later would
  // show nothing.
  ASSERT_EQ(filters.wordInserted, "quinta");
  OpenFromMap("Quinta do Lorde");
  OpenPlaces("TourismActivityButton", kTourismSettle);
  ListOfTourismMenu* list = Current<ListOfTourismMenu>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->header->dockSearch->GetText(), "");
  EXPECT_EQ(filters.wordInserted, "");
  EXPECT_THAT(filters.list_FilterDockServices, IsEmpty());
  EXPECT_THAT(ShownNames(*list), ElementsAre(kDiving, kKayaking, kDesertas));
  EXPECT_EQ(list->fixBackground->canvasGroup->alpha, 0.0F);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TourismListTest, TheHeadersActivitiesShowOnlyCompaniesOfferingAllOfThem) {
  // Gives kKayaking both activities, so it can pass each filter used below.
  SetActivities(kQuintaDoLorde, 1, {TourismActivities::Kayak, TourismActivities::Snorkeling});
  ListOfTourismMenu& list = OpenTourism(kQuintaDoLorde);
  TapHeaderChip(list, "Caiaque");
  EXPECT_THAT(ShownNames(list), ElementsAre(kKayaking));
  TapHeaderChip(list, "Mergulho com tubo");
  // The result looks unchanged but is the real check: kDiving offers snorkelling too, as the last
  // step shows, so it would appear here if matching one of the two activities were enough.
  EXPECT_THAT(ShownNames(list), ElementsAre(kKayaking));
  EXPECT_THAT(Scene().GetFilterDocks().list_FilterTourismActivities,
              ElementsAre(TourismActivities::Kayak, TourismActivities::Snorkeling));
  EXPECT_TRUE(list.header->noFilterButton->ActiveSelf());
  // A second tap on a chip takes its activity out again. The filter goes from kayak and
  // snorkelling to snorkelling alone, which lets kDiving back in.
  TapHeaderChip(list, "Caiaque");
  EXPECT_THAT(ShownNames(list), ElementsAre(kDiving, kKayaking));
}

TEST_F(TourismListTest, ARowsChipBecomesTheOnlyFilterKeepingTheTypedName) {
  SetActivities(kQuintaDoLorde, 1, {TourismActivities::Snorkeling, TourismActivities::Kayak});
  ListOfTourismMenu& list = OpenTourism(kQuintaDoLorde);
  catalogue::FilterDocks& filters = Scene().GetFilterDocks();
  // All three names contain this word, so it narrows nothing; it is typed to see whether it
  // survives the tap on the row's chip.
  Type("(exemplo)");
  TapHeaderChip(list, "Mergulho com tubo");
  TapNamed("FilterButton");
  Wait(0.5);
  // Added directly to the shared filters so that the later check for an empty service list has
  // something to clear.
  filters.AddOrRemoveDockService(API::DockServices::Showers);
  ASSERT_THAT(ShownNames(list), ElementsAre(kDiving, kKayaking));

  const TourismCompanyPrefab& kayaking = *list.list_TourismCompanyPrefab[1];
  const FilterServicesActivitiesPrefab* kayak = nullptr;
  for (const auto* chip : kayaking.activity.filterServicesActivitiesList()) {
    if (chip->tourismActivities == TourismActivities::Kayak) kayak = chip;
  }
  // The chip is dereferenced next, so the test must stop here if the row has none for kayaking.
  ASSERT_NE(kayak, nullptr);
  Reveal(kayak->GetNode());
  Tap(kayak->GetNode());
  // This check, not the list of names, proves the replacement: kKayaking offers both activities
  // and would also be the only row if kayak had merely been added to snorkelling.
  EXPECT_THAT(filters.list_FilterTourismActivities, ElementsAre(TourismActivities::Kayak));
  EXPECT_THAT(filters.list_FilterDockServices, IsEmpty());
  EXPECT_EQ(list.header->dockSearch->GetText(), "(exemplo)");
  EXPECT_THAT(ShownNames(list), ElementsAre(kKayaking));
  EXPECT_FALSE(kayak->isActive) << "row chips are never painted as selected";
}

TEST_F(TourismListTest, TypingPartOfANameInAnyCaseShowsTheCompaniesContainingIt) {
  ListOfTourismMenu& list = OpenTourism(kQuintaDoLorde);
  Type("DESERTAS");
  EXPECT_THAT(ShownNames(list), ElementsAre(kDesertas));
  // The new text is part of all three names, so every row comes back, again whatever the case of
  // the letters.
  engine::testing::FirstVisibleInputField(Runtime())->SetText("(EXEMPLO)");
  Wait(0.1);
  EXPECT_EQ(ShownNames(list).size(), 3U);
}

TEST_F(TourismListTest, BackClosesThePhotoFirstThenLeavesClearingEveryFilter) {
  ListOfTourismMenu& list = OpenTourism(kQuintaDoLorde);
  TapIn(list.list_TourismCompanyPrefab[0]->GetNode(), "TourismCompanyImage");
  Wait(0.5);
  ASSERT_TRUE(list.velkPitchZoom->IsActive());
  // Set while the photo is open, so that the last check shows that leaving the list clears it.
  Scene().GetFilterDocks().AddOrRemoveTourismActivity(TourismActivities::Kayak);
  Back();
  Wait(0.5);
  EXPECT_FALSE(list.velkPitchZoom->IsActive());
  // Compares addresses: the first Back must leave this very screen on top.
  EXPECT_EQ(Current<ListOfTourismMenu>(), &list);
  Back();
  Wait(kScreenChange);
  EXPECT_NE(Current<DockMenu>(), nullptr);
  EXPECT_THAT(Scene().GetFilterDocks().list_FilterTourismActivities, IsEmpty());
}

TEST_F(TourismListTest, EveryCompanyHasAtLeastThreeChipRowsAndOneWithoutActivitiesStillSettles) {
  SetActivities(kQuintaDoLorde, 0, {TourismActivities::Swimming});
  // The empty case: a company without chips must still be counted as settled, or the count of 3
  // below would not be reached and the list would stay covered.
  SetActivities(kQuintaDoLorde, 2, {});
  ListOfTourismMenu& list = OpenTourism(kQuintaDoLorde);
  for (const TourismCompanyPrefab* row : list.list_TourismCompanyPrefab) {
    EXPECT_GE(row->activity.filterHorizontalLayoutList().size(), 3U) << row->tourismCompany.name;
  }
  // One activity gives one chip, while the loop above still finds at least three chip rows: the
  // rows do not depend on the number of chips.
  EXPECT_EQ(list.list_TourismCompanyPrefab[0]->activity.filterServicesActivitiesList().size(), 1U);
  EXPECT_EQ(list.counterTourismPrefabIn, 3);
  EXPECT_EQ(list.fixBackground->canvasGroup->alpha, 0.0F) << "the list is uncovered";
  EXPECT_TRUE(list.prefabList->ActiveInHierarchy());
}

TEST_F(TourismListTest, AnActivityPanelKeepsRoomForThreeChipRowsAndEndsUnderItsLastRow) {
  SetActivities(kQuintaDoLorde, 0, {TourismActivities::Swimming});
  SetActivities(kQuintaDoLorde, 2, {});
  ListOfTourismMenu& list = OpenTourism(kQuintaDoLorde);
  for (const TourismCompanyPrefab* row : list.list_TourismCompanyPrefab) {
    const engine::Rect panel = row->parentActivityArea->WorldRect();
    const auto& rows = row->activity.filterHorizontalLayoutList();
    // Stops the test on too few rows, because rows.back() below needs at least one.
    ASSERT_GE(rows.size(), 3U) << row->tourismCompany.name;
    for (const FilterHorizontalLayoutGroupPrefab* chipRow : rows) {
      EXPECT_TRUE(chipRow->GetNode().ActiveInHierarchy()) << row->tourismCompany.name;
    }
    // Three chip heights and the two gaps between them, whatever the number of chips.
    EXPECT_GE(row->activity.filterArea->WorldRect().height, 3 * kChipHeight + 2 * kChipSpacing - 1.0F)
        << row->tourismCompany.name;
    // Read from the layout itself, so the expected edge follows a change of the padding. With the
    // last row ending at 700 and a padding of 10, the panel must end within 1 of 710.
    const float padding = row->parentActivityArea->GetComponent<engine::VerticalLayoutGroup>()->padding.bottom;
    EXPECT_NEAR(panel.Bottom(), rows.back()->GetNode().WorldRect().Bottom() + padding, 1.0F)
        << row->tourismCompany.name;
  }
}

TEST_F(TourismListTest, BackClosesTheOpenFilterPanelBeforeItLeavesTheList) {
  ListOfTourismMenu& list = OpenTourism(kQuintaDoLorde);
  TapName("FilterButton");
  Wait(0.6);
  ASSERT_EQ(list.header->canvasActivitiesArea->alpha, 1.0F);
  Back();
  // Waits as long as a change of screen takes, so a Back that left the list would be seen by the
  // next check.
  Wait(kScreenChange);
  EXPECT_EQ(Current<ListOfTourismMenu>(), &list);
  EXPECT_EQ(list.header->canvasActivitiesArea->alpha, 0.0F);

  Back();
  Wait(kScreenChange);
  EXPECT_NE(Current<DockMenu>(), nullptr);
}

TEST_F(TourismListTest, TheContactsToggleSwapsActivitiesForContactsAndTheActionsUseTheFullRecord) {
  ListOfTourismMenu& list = OpenTourism(kQuintaDoLorde);
  TourismCompanyPrefab& row = *list.list_TourismCompanyPrefab[1];
  EXPECT_TRUE(row.activityAreaCanvasGroup->interactable);
  EXPECT_FALSE(row.contactCanvasGroup->interactable);
  TapIn(row.GetNode(), "ContactButton");
  EXPECT_TRUE(row.contactCanvasGroup->interactable);
  EXPECT_EQ(row.activityAreaCanvasGroup->alpha, 0.0F);
  EXPECT_FALSE(row.tourismName->ActiveSelf());
  EXPECT_EQ(row.contactOption->GetSprite(), Scene().GetAppImageColors().contactOn);

  // The order of these taps is the order in which the addresses are expected below.
  for (const char* action : {"PhoneRow", "WebsiteRow", "EmailRow", "AddressRow"}) TapIn(row.GetNode(), action);
  const API::TourismCompanies& company = row.tourismCompany;
  EXPECT_THAT(
      Urls(),
      ElementsAre("tel://00351000000000", company.website, "mailto:" + company.email + "?subject=Brelmo%201.0.0&body=",
                  "https://maps.google.com/?dirflg=d&daddr=Marina+da+Quinta+do+Lorde%2c+Cani%c3%a7al&saddr="));
  // The row shows a shortened e-mail, while the mailto link above had to carry the full one from
  // the company record. The text needs at least three characters, or substr throws.
  const std::string shown = row.tourismCompanyEmail->GetText();
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");

  TapIn(row.GetNode(), "ContactButton");
  EXPECT_TRUE(row.activityAreaCanvasGroup->interactable);
  EXPECT_TRUE(row.tourismName->ActiveSelf());
  EXPECT_EQ(row.contactOption->GetSprite(), Scene().GetAppImageColors().contactOff);
}

}  // namespace
}  // namespace screens::testing
