// The header on the map screen, driven as a user would: the filter button's choice of tab, the
// chips of both tabs narrowing the map and painting themselves, and removing the filters while a
// word stays typed. The device speaks Portuguese, so the labels are the Portuguese ones.
#include <gtest/gtest.h>

#include "catalogue/filter_docks.h"
#include "tests/screens/header/content_screen_fixture.h"

namespace screens::testing {

namespace API = catalogue::API;

namespace {

class HeaderTest : public ContentScreenFixture {
 protected:
  float ServicesAlpha() { return CurrentHeader()->canvasServicesArea->alpha; }
  float ActivitiesAlpha() { return CurrentHeader()->canvasActivitiesArea->alpha; }
  float BackdropAlpha() { return CurrentHeader()->background->GetNode().GetComponent<engine::CanvasGroup>()->alpha; }
  // The header chip showing the label, in either tab.
  FilterServicesActivitiesPrefab* Chip(const std::string& label) {
    Header* header = CurrentHeader();
    for (const auto* chips : {&header->ServiceChips(), &header->ActivityChips()}) {
      for (FilterServicesActivitiesPrefab* chip : *chips) {
        if (chip->serviceName->GetText() == label) return chip;
      }
    }
    return nullptr;
  }
  void PressFilterButton() {
    TapName("FilterButton");
    Wait(0.6);
  }
};

TEST_F(HeaderTest, TheFilterButtonOpensServicesFirstThenTheTabLastUsed) {
  PressFilterButton();
  EXPECT_EQ(ServicesAlpha(), 1.0F);
  EXPECT_EQ(ActivitiesAlpha(), 0.0F);
  EXPECT_EQ(BackdropAlpha(), 1.0F);

  TapText("Atividades");
  Wait(0.6);
  EXPECT_EQ(ServicesAlpha(), 0.0F);
  EXPECT_EQ(ActivitiesAlpha(), 1.0F);

  // A press while a tab is open closes the tabs and the backdrop.
  PressFilterButton();
  EXPECT_EQ(ActivitiesAlpha(), 0.0F);
  EXPECT_EQ(BackdropAlpha(), 0.0F);

  PressFilterButton();
  EXPECT_EQ(ServicesAlpha(), 0.0F);
  EXPECT_EQ(ActivitiesAlpha(), 1.0F);
}

TEST_F(HeaderTest, ASelectedActivityOpensItsTabEvenAfterTheServicesWereUsedAndAServiceWinsOverIt) {
  PressFilterButton();
  TapText("Atividades");
  Wait(0.6);
  TapChip("Caiaque");
  TapText("Serviços");
  Wait(0.6);
  PressFilterButton();
  PressFilterButton();
  EXPECT_EQ(ActivitiesAlpha(), 1.0F);
  EXPECT_EQ(ServicesAlpha(), 0.0F);

  TapText("Serviços");
  Wait(0.6);
  TapChip("Duches");
  TapText("Atividades");
  Wait(0.6);
  PressFilterButton();
  PressFilterButton();
  EXPECT_EQ(ServicesAlpha(), 1.0F);
}

TEST_F(HeaderTest, BackOnTheMapClosesTheOpenPanelFirstAndOnlyThenOffersToQuit) {
  PressFilterButton();
  ASSERT_EQ(ServicesAlpha(), 1.0F);
  Back();
  Wait(0.6);
  EXPECT_EQ(ServicesAlpha(), 0.0F);
  EXPECT_EQ(BackdropAlpha(), 0.0F);
  EXPECT_FALSE(Shows("Press back again to exit"));
  EXPECT_NE(Current<MainMenu>(), nullptr);

  Back();
  Wait(0.1);
  EXPECT_TRUE(Shows("Press back again to exit"));
}

TEST_F(HeaderTest, APressWhileTheTabIsStillFadingInOpensItAgain) {
  TapName("FilterButton");
  ASSERT_LT(ServicesAlpha(), 1.0F);
  TapName("FilterButton");
  Wait(0.6);
  EXPECT_EQ(ServicesAlpha(), 1.0F);
  EXPECT_EQ(BackdropAlpha(), 1.0F);
}

TEST_F(HeaderTest, ChipsOfBothTabsNarrowThePointersAndPaintThemselves) {
  const auto withElectricity = [](const API::Docks& dock) {
    return dock.Check_Services(API::DockServices::Electricity);
  };
  const auto withKayak = [](const API::Docks& dock) { return dock.Check_Activities(API::TourismActivities::Kayak); };
  PressFilterButton();
  TapChip("Eletricidade");
  EXPECT_EQ(PointerNames(), DockNames(withElectricity, true));
  ASSERT_NE(Chip("Eletricidade"), nullptr);
  EXPECT_TRUE(Chip("Eletricidade")->isActive);
  EXPECT_EQ(Chip("Eletricidade")->GetNode().Find("Selected")->GetComponent<engine::CanvasGroup>()->alpha, 1.0F);
  EXPECT_FALSE(Chip("Duches")->isActive);

  TapText("Atividades");
  Wait(0.6);
  TapChip("Caiaque");
  EXPECT_EQ(PointerNames(), DockNames([&](const API::Docks& d) { return withElectricity(d) && withKayak(d); }, true));

  // The same chip again gives the selection back.
  TapText("Serviços");
  Wait(0.6);
  TapChip("Eletricidade");
  EXPECT_EQ(PointerNames(), DockNames(withKayak, true));
  EXPECT_FALSE(Chip("Eletricidade")->isActive);
  EXPECT_EQ(Chip("Eletricidade")->GetNode().Find("Selected")->GetComponent<engine::CanvasGroup>()->alpha, 0.0F);
  EXPECT_TRUE(Chip("Caiaque")->isActive);
}

TEST_F(HeaderTest, RemovingTheFiltersKeepsTheTypedWordInEffect) {
  TypeSearch("Marina");
  EXPECT_EQ(Visible("RemoveFilters"), nullptr);
  PressFilterButton();
  TapChip("Lavandaria");
  PressFilterButton();
  ASSERT_NE(Visible("RemoveFilters"), nullptr);

  TapName("RemoveFilters");
  Wait(0.6);
  const catalogue::FilterDocks& filters = Scene().GetFilterDocks();
  EXPECT_EQ(filters.wordInserted, "Marina");
  EXPECT_TRUE(filters.list_FilterDockServices.empty());
  EXPECT_EQ(PointerNames(),
            DockNames([](const API::Docks& dock) { return dock.name.find("Marina") != std::string::npos; }, true));
  EXPECT_EQ(Visible("RemoveFilters"), nullptr);
  EXPECT_FALSE(Chip("Lavandaria")->isActive);
}

TEST_F(HeaderTest, TheRemoveFiltersButtonStaysClearOfTheOpenPanelAndCanBePressedThere) {
  PressFilterButton();
  TapChip("Lavandaria");
  ASSERT_EQ(ServicesAlpha(), 1.0F) << "the panel stays open while chips are pressed";
  Wait(0.1);
  const engine::Node* remove = Visible("RemoveFilters");
  ASSERT_NE(remove, nullptr);
  const engine::Rect button = remove->WorldRect();
  const engine::Rect panel = CurrentHeader()->rectServicesArea->WorldRect();
  const engine::Rect overlap = button.Intersect(panel);
  EXPECT_TRUE(overlap.width <= 0 || overlap.height <= 0)
      << "button " << button.x << "," << button.y << " " << button.width << "x" << button.height << " under the panel";

  // Nor does it sit on the map's floating list button, under the backdrop.
  const engine::Node* list = Visible("ListViewButton");
  ASSERT_NE(list, nullptr);
  const engine::Rect below = button.Intersect(list->WorldRect());
  EXPECT_TRUE(below.width <= 0 || below.height <= 0);

  // The tap lands on the button, not on the panel or its backdrop.
  TapName("RemoveFilters");
  Wait(0.6);
  EXPECT_TRUE(Scene().GetFilterDocks().list_FilterDockServices.empty());
  EXPECT_EQ(ServicesAlpha(), 1.0F) << "removing the filters leaves the panel open";
  EXPECT_EQ(Visible("RemoveFilters"), nullptr);

  // Closed again, the button goes back under the bar.
  TapChip("Lavandaria");
  PressFilterButton();
  Wait(0.1);
  ASSERT_NE(Visible("RemoveFilters"), nullptr);
  EXPECT_LT(Visible("RemoveFilters")->WorldRect().y, panel.y + panel.height / 2);
}

}  // namespace
}  // namespace screens::testing
