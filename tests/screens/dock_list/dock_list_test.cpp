// The dock list, driven as a user would: every dock that passes the search in catalogue order,
// each row's facts in the device's culture, the empty list, a row opening its dock, back through
// the overlay, and the stored word coming back into the field.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "catalogue/filter_docks.h"
#include "engine/testing/input_driver.h"
#include "screens/dock_list/dock_prefab.h"
#include "screens/main_map/app_image_colors.h"
#include "tests/screens/header/content_screen_fixture.h"

namespace screens::testing {
namespace {

class DockListTest : public ContentScreenFixture {
 protected:
  ListOfDocksMenu& Screen() { return *Current<ListOfDocksMenu>(); }
  DockPrefab* Row(const std::string& name) {
    for (DockPrefab* row : Screen().list_DockPrefab) {
      if (row->dockName->GetText() == name) return row;
    }
    return nullptr;
  }
};

TEST_F(DockListTest, ListsEveryDockInCatalogueOrderWithItsPhotoKindRadioAndPrice) {
  OpenList();
  ASSERT_NE(Current<ListOfDocksMenu>(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "Draw Scene"));
  EXPECT_EQ(RowNames(), DockNames([](const API::Docks&) { return true; }, false));
  EXPECT_EQ(Visible("EmptyList"), nullptr);

  const AppImageColors& pictures = Scene().GetAppImageColors();
  const DockPrefab& marina = *Row("Marina do Funchal");
  EXPECT_EQ(marina.dockIcon->GetSprite(), pictures.dockIcon);
  EXPECT_EQ(marina.dockIcon->GetColor(), pictures.dockIconColor);
  EXPECT_EQ(marina.dockRadio->GetText(), "VHF 16/09");
  EXPECT_EQ(marina.from->GetText(), "a partir de");
  EXPECT_EQ(marina.dockPrice->GetText(), "260 €/mo");
  // The photo itself, not the grey stand-in of a missing picture.
  ASSERT_NE(marina.dockImage->GetSprite(), nullptr);
  EXPECT_EQ(marina.dockImage->GetSprite()->texture->Width(), 800);

  const DockPrefab& shelter = *Row("Porto de Câmara de Lobos");
  EXPECT_EQ(shelter.dockIcon->GetSprite(), pictures.shelterIcon);
  EXPECT_EQ(shelter.dockIcon->GetColor(), pictures.shelterIconColor);
  EXPECT_EQ(shelter.dockRadio->GetText(), "");
  EXPECT_EQ(shelter.from->GetText(), "");
  EXPECT_EQ(shelter.dockPrice->GetText(), "");
}

struct CultureCase {
  const char* locale;
  const char* funchal;
  const char* portoSanto;
  const char* pi;
  const char* from;
};

void PrintTo(const CultureCase& culture, std::ostream* out) { *out << culture.locale; }

class DockListCulture : public DockListTest, public ::testing::WithParamInterface<CultureCase> {};

TEST_P(DockListCulture, DistancesHaveTwoDecimalsOfTheCultureAndPricesAMonth) {
  doubles.device.locale = GetParam().locale;
  OpenList();
  // No position fix: distances are measured from the fallback position.
  EXPECT_EQ(Row("Marina do Funchal")->dockDistance->GetText(), GetParam().funchal);
  EXPECT_EQ(Row("Marina do Porto Santo")->dockDistance->GetText(), GetParam().portoSanto);
  EXPECT_EQ(DockPrefab::DistanceText(3.14159F), GetParam().pi);
  EXPECT_EQ(Row("Marina da Calheta")->from->GetText(), GetParam().from);
  EXPECT_EQ(Row("Marina da Calheta")->dockPrice->GetText(), "200 €/mo");
}

INSTANTIATE_TEST_SUITE_P(Cultures, DockListCulture,
                         ::testing::Values(CultureCase{"pt-PT", "2,01 Km", "72,52 Km", "3,14 Km", "a partir de"},
                                           CultureCase{"en-US", "2.01 Km", "72.52 Km", "3.14 Km", "from"}));

TEST_F(DockListTest, ASearchThatMatchesNothingLeavesTheListEmptyAndSaysSo) {
  OpenList();
  TypeSearch("zz");
  EXPECT_TRUE(RowNames().empty());
  EXPECT_EQ(Screen().listDocksParent->ChildCount(), 0);
  EXPECT_NE(Visible("EmptyList"), nullptr);
  EXPECT_EQ(Visible("RemoveFilters"), nullptr);

  TapName("FilterButton");
  Wait(0.6);
  TapChip("Duches");
  EXPECT_NE(Visible("RemoveFilters"), nullptr);
  EXPECT_TRUE(RowNames().empty());
}

TEST_F(DockListTest, ARowSelectsItsDockAndOpensTheDockScreenAtOnce) {
  OpenList();
  Tap(Row("Marina da Calheta")->GetNode());
  EXPECT_EQ(Scene().GetFilterDocks().Select_dockId, 2);
  ASSERT_NE(CurrentMenu(), nullptr);
  EXPECT_EQ(CurrentMenu()->GetNode().Name(), "DockMenu");
  Wait(1.0);
  EXPECT_TRUE(Shows("Marina da Calheta"));
}

// The list on screens of the phones' shapes: 9:16 and 9:20.
class DockListScreenShape : public DockListTest, public ::testing::WithParamInterface<float> {};

TEST_P(DockListScreenShape, AtTheEndOfTheListTheLastRowLiesClearOfTheMapButtonAndTakesItsTap) {
  Runtime().SetScreenSize({1080.0F, GetParam()});
  OpenList();
  const DockPrefab* last = Screen().list_DockPrefab.back();
  const engine::Node* button = Visible("MapViewButton");
  ASSERT_NE(button, nullptr);
  // Scrolled as far as it goes.
  for (int notch = 0; notch < 200; ++notch) {
    engine::testing::WheelAt(Runtime(), Runtime().ScreenSize() / 2, -1.0F);
  }
  Wait(1.0);
  const engine::Rect row = last->GetNode().WorldRect();
  EXPECT_LE(row.Bottom(), button->WorldRect().Top()) << "the map button covers the last row";
  EXPECT_LE(row.Bottom(), Runtime().ScreenSize().y);
  Tap(last->GetNode());
  EXPECT_EQ(Scene().GetFilterDocks().Select_dockId, last->dock.id);
  ASSERT_NE(CurrentMenu(), nullptr);
  EXPECT_EQ(CurrentMenu()->GetNode().Name(), "DockMenu");
}

INSTANTIATE_TEST_SUITE_P(Phones, DockListScreenShape, ::testing::Values(1920.0F, 2400.0F));

TEST_F(DockListTest, TheBackKeyAndTheBackButtonLeaveBehindTheOverlayToTheMap) {
  for (const bool key : {true, false}) {
    OpenList();
    ASSERT_NE(Current<ListOfDocksMenu>(), nullptr);
    if (key) {
      Back();
    } else {
      TapName("BackButton");
    }
    EXPECT_NE(Current<ListOfDocksMenu>(), nullptr) << key;
    Wait(0.5);
    EXPECT_NE(Current<MainMenu>(), nullptr) << key;
    Wait(0.5);
  }
}

TEST_F(DockListTest, ComingBackRefillsTheFieldWithTheStoredWordAndShowsItsMatches) {
  OpenList();
  TypeSearch("Porto");
  const auto porto =
      DockNames([](const API::Docks& dock) { return dock.name.find("Porto") != std::string::npos; }, false);
  EXPECT_EQ(RowNames(), porto);
  Back();
  Wait(0.6);
  OpenList();
  EXPECT_EQ(SearchText(), "Porto");
  EXPECT_EQ(RowNames(), porto);
}

TEST_F(DockListTest, FiltersErasedElsewhereEmptyTheFieldTooWhenTheListOpens) {
  OpenList();
  TypeSearch("Porto");
  Back();
  Wait(0.6);
  // What a service chip of the dock screen does: that service alone, no word.
  FilterDocks& filters = Scene().GetFilterDocks();
  filters.Erase();
  filters.AddOrRemoveDockService(API::DockServices::Showers);
  OpenList();
  EXPECT_EQ(SearchText(), "");
  EXPECT_EQ(RowNames(),
            DockNames([](const API::Docks& dock) { return dock.Check_Services(API::DockServices::Showers); }, false));
  EXPECT_NE(Visible("RemoveFilters"), nullptr);
}

}  // namespace
}  // namespace screens::testing
