// The dock list, driven as a user would: every dock that passes the search in catalogue order,
// each row's facts in the device's culture, the empty list, a row opening its dock, back through
// the overlay, and the stored word coming back into the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "catalogue/filter_docks.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "engine/testing/input_driver.h"
#include "engine/text_metrics.h"
#include "navigation/menu_template.h"
#include "screens/common/app_image_colors.h"
#include "screens/dock_detail/dock_menu.h"
#include "screens/dock_list/dock_prefab.h"
#include "screens/main_map/main_menu.h"
#include "screens/main_map/map_dock_pointer_prefab.h"
#include "skin/text_size.h"
#include "tests/screens/header/content_screen_fixture.h"

namespace screens::testing {

namespace API = catalogue::API;

namespace {

// Screen() dereferences the current screen without a check, so a test has to open the list before
// it calls Screen() or Row().
class DockListTest : public ContentScreenFixture {
 protected:
  ListOfDocksMenu& Screen() { return *Current<ListOfDocksMenu>(); }
  // Gives the first row with this exact text, or nullptr when no row shows it. Callers use the
  // result unchecked, so the name has to match a listed dock in full, accents included.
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
  // The expected names come unshortened from the catalogue, because rows show the full dock name
  // where the map's pointers show a shortened one.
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
  // A dock without these facts gets empty texts. The "from" label is blank together with the
  // price, so it does not stand on the row alone.
  EXPECT_EQ(shelter.dockRadio->GetText(), "");
  EXPECT_EQ(shelter.from->GetText(), "");
  EXPECT_EQ(shelter.dockPrice->GetText(), "");
}

// The reader's largest text: the rows grow, and every text of a row stays inside it, the long
// names wrapping onto more lines.
TEST_F(DockListTest, WithTheReadersLargestTextTheRowsGrowAndKeepTheirTextsInside) {
  const std::string name = "Marina da Quinta do Lorde";
  OpenList();
  ASSERT_NE(Row(name), nullptr);
  const float authored = Row(name)->GetNode().Size().y;
  EXPECT_EQ(Row(name)->dockName->FontSize(), 40);
  const auto nameLines = [this](const DockPrefab& row) {
    return engine::BreakLines(Runtime().Metrics(), *row.dockName, row.dockName->GetNode().Width()).size();
  };
  const std::size_t authoredLines = nameLines(*Row(name));

  doubles.settings.SetInt(skin::kTextSizeKey, 200);
  Restart();
  OpenList();
  const DockPrefab& row = *Row(name);
  EXPECT_EQ(row.dockName->FontSize(), 80);
  const engine::Rect box = row.GetNode().WorldRect();
  EXPECT_GT(box.height, authored * 1.3F);
  const engine::TextMetrics& metrics = Runtime().Metrics();
  for (const engine::Text* text : {row.dockName, row.dockDistance, row.dockBearing, row.dockRadio}) {
    const engine::Node& node = text->GetNode();
    const engine::Rect rect = node.WorldRect();
    const engine::Vec2 lines = engine::MeasureText(metrics, *text, node.Width());
    EXPECT_LE(rect.y + lines.y * node.WorldScale().y, box.y + box.height) << node.Name() << " spills out of the row";
    EXPECT_LE(lines.x, node.Width() + 0.5F) << node.Name() << " is wider than its box";
  }
  EXPECT_GT(nameLines(row), authoredLines);
}

// The texts expected under one locale: two rows' distances, a plain number put through the
// formatter, and the label before a price.
struct CultureCase {
  const char* locale;
  const char* funchal;
  const char* portoSanto;
  const char* pi;
  const char* from;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CultureCase. It names a failing case by its locale instead of dumping the struct's bytes.
void PrintTo(const CultureCase& culture, std::ostream* out) { *out << culture.locale; }

class DockListCulture : public DockListTest, public ::testing::WithParamInterface<CultureCase> {};

TEST_P(DockListCulture, DistancesHaveTwoDecimalsOfTheCultureAndPricesAMonth) {
  // Set before the list opens, so that the rows are drawn under this locale.
  doubles.device.locale = GetParam().locale;
  OpenList();
  // No position fix: distances are measured from the fallback position.
  EXPECT_EQ(Row("Marina do Funchal")->dockDistance->GetText(), GetParam().funchal);
  EXPECT_EQ(Row("Marina do Porto Santo")->dockDistance->GetText(), GetParam().portoSanto);
  // The call passes the number alone, yet the decimal sign differs between the two cases, so the
  // formatter takes the culture from outside its argument. 3.14159 is cut to two decimals.
  EXPECT_EQ(DockPrefab::DistanceText(3.14159F), GetParam().pi);
  EXPECT_EQ(Row("Marina da Calheta")->from->GetText(), GetParam().from);
  // The price reads the same in both cultures, while the label before it is translated.
  EXPECT_EQ(Row("Marina da Calheta")->dockPrice->GetText(), "200 €/mo");
}

INSTANTIATE_TEST_SUITE_P(Cultures, DockListCulture,
                         ::testing::Values(CultureCase{"pt-PT", "2,01 Km", "72,52 Km", "3,14 Km", "a partir de"},
                                           CultureCase{"en-US", "2.01 Km", "72.52 Km", "3.14 Km", "from"}));

TEST_F(DockListTest, EachRowGivesRangeAndBearingAndTheUnitControlSwitchesToNauticalMilesForGood) {
  OpenList();
  // From the fallback position: 72.52 km, 39.16 NM at 051.8 degrees; 2.01 km at 133.8 degrees.
  EXPECT_EQ(Row("Marina do Porto Santo")->dockDistance->GetText(), "72,52 Km");
  // In kilometres the second line adds the range in miles with one decimal: 72.52 / 1.852 = 39.16,
  // shown as 39,2. The bearing is rounded and padded to three digits, so 51.8 becomes 052.
  EXPECT_EQ(Row("Marina do Porto Santo")->dockBearing->GetText(), "39,2 NM · 052°");
  EXPECT_EQ(Row("Marina do Funchal")->dockBearing->GetText(), "1,1 NM · 134°");
  EXPECT_TRUE(Shows("Em km"));

  TapName("DistanceUnitButton");
  EXPECT_EQ(Row("Marina do Porto Santo")->dockDistance->GetText(), "39,16 NM");
  // With miles in the main line, the second line drops its range and keeps the bearing, so the
  // same figure is not shown twice.
  EXPECT_EQ(Row("Marina do Porto Santo")->dockBearing->GetText(), "052°");
  EXPECT_TRUE(Shows("Em milhas náuticas"));
  EXPECT_TRUE(Scene().GetAppSavedData().listInNauticalMiles);

  // The unit must come back from the saved data. The later tap then shows that the control
  // toggles, returning to kilometres.
  Restart();
  OpenList();
  EXPECT_EQ(Row("Marina do Porto Santo")->dockDistance->GetText(), "39,16 NM");
  TapName("DistanceUnitButton");
  EXPECT_EQ(Row("Marina do Porto Santo")->dockDistance->GetText(), "72,52 Km");
}

TEST_F(DockListTest, WithAFixRangeAndBearingAreFromTheUser) {
  // On the quay of Porto Santo: Funchal lies to the south-west.
  position = engine::Vec2{-16.3153F, 33.0597F};
  OpenList();
  EXPECT_EQ(Row("Marina do Porto Santo")->dockBearing->GetText(), "0,0 NM · 000°");
  // 72.27 km and not the 72.52 km of the test above, as the fallback position lies 2.01 km from
  // Funchal's marina. 72.27 / 1.852 = 39.02, shown as 39,0.
  EXPECT_EQ(Row("Marina do Funchal")->dockDistance->GetText(), "72,27 Km");
  EXPECT_EQ(Row("Marina do Funchal")->dockBearing->GetText(), "39,0 NM · 231°");
}

TEST_F(DockListTest, WithAFixTheSortControlPutsTheNearestFirstAndTheChoiceSurvivesARestart) {
  // Off Porto Santo: its marina is nearest, Funchal's docks far behind.
  position = engine::Vec2{-16.32F, 33.05F};
  const std::vector<std::string> catalogue = DockNames([](const API::Docks&) { return true; }, false);
  OpenList();
  // A fix alone does not reorder the rows; nearest first has to be chosen.
  EXPECT_EQ(RowNames(), catalogue);
  EXPECT_TRUE(Shows("Ordem do catálogo"));
  TapName("DockSortButton");
  EXPECT_TRUE(Shows("Mais perto primeiro"));
  EXPECT_TRUE(Scene().GetAppSavedData().listNearestFirst);
  // Compares the rows' raw distances, since the texts are rounded and written in the culture's
  // format. It also returns the names for further checks.
  const auto nearest = [this] {
    std::vector<float> distances;
    for (const DockPrefab* row : Screen().list_DockPrefab) distances.push_back(row->distance);
    EXPECT_TRUE(std::is_sorted(distances.begin(), distances.end()));
    std::vector<std::string> names = RowNames();
    // RowNames skips inactive rows, so equal sizes mean that the list holds no hidden row whose
    // distance was sorted along.
    EXPECT_EQ(names.size(), Screen().list_DockPrefab.size());
    return names;
  };
  std::vector<std::string> sorted = nearest();
  // Stops the test here when there are no rows, because front() on an empty vector is undefined.
  ASSERT_FALSE(sorted.empty());
  EXPECT_EQ(sorted.front(), "Marina do Porto Santo");
  EXPECT_NE(sorted, catalogue);
  // Together with the check before it: the order changed, but no dock was lost or listed twice.
  EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), catalogue.begin(), catalogue.end()));

  // A search narrows the sorted rows; they stay nearest first.
  TypeSearch("Marina");
  EXPECT_EQ(nearest().front(), "Marina do Porto Santo");

  Restart();
  OpenList();
  EXPECT_TRUE(Shows("Mais perto primeiro"));
  EXPECT_EQ(nearest().front(), "Marina do Porto Santo");
  // The second tap on the control goes back to the catalogue order, now from a choice that was
  // loaded and not made in this run.
  TapName("DockSortButton");
  EXPECT_EQ(RowNames(), catalogue);
}

TEST_F(DockListTest, WithoutAFixTheSortControlSaysDistancesAreFromFunchalAndKeepsTheCatalogueOrder) {
  const std::vector<std::string> catalogue = DockNames([](const API::Docks&) { return true; }, false);
  // Nearest first was chosen on an earlier run that had a fix.
  Scene().GetAppSavedData().listNearestFirst = true;
  OpenList();
  EXPECT_TRUE(Shows("Distâncias a partir do Funchal"));
  EXPECT_EQ(RowNames(), catalogue);
  // The control cannot be pressed in this state, and the stored choice leaves the order alone.
  EXPECT_EQ(engine::testing::FindInteractableNode(Runtime(), "DockSortButton"), nullptr);
}

TEST_F(DockListTest, EachRowSaysWhetherItsDockIsOpenAndKeepsSayingItAsMinutesPass) {
  // 12:29:30 in Madeira: Calheta (09:00-12:30/14:00-18:00) closes in half a minute.
  doubles.clock.now = 1781522970;
  OpenList();
  // Looks the row up afresh on each call. The label is read only while the badge is active, so a
  // text left in a hidden badge does not count.
  const auto status = [this](const std::string& name) {
    const DockPrefab* row = Row(name);
    return row->openNow->badge->ActiveInHierarchy() ? row->openNow->label->GetText() : std::string("(none)");
  };
  EXPECT_EQ(status("Marina da Calheta"), "Aberto agora");
  EXPECT_EQ(status("Porto de Câmara de Lobos"), "(none)");
  // Lands exactly on 12:30:00, the closing time, which already counts as closed. The list stays
  // open, so the short wait is all the rows get to update themselves.
  doubles.clock.now += 30;
  Wait(0.1);
  EXPECT_EQ(status("Marina da Calheta"), "Fechado · abre às 14:00");
  EXPECT_EQ(status("Marina do Funchal"), "Fechado · abre às 13:00");
  EXPECT_EQ(status("Marina da Quinta do Lorde"), "Aberto agora");
}

// A still list asks as few behaviours for work a frame with 10 000 rows as with the region's 17,
// and every row's badge still turns at the minute: one tick for the whole list.
class DockListIdle : public DockListTest, public ::testing::WithParamInterface<int> {
 protected:
  // The catalogue as that many docks: copies of the demo's, in its order, each with its own id.
  void UseDocks(int count) {
    std::vector<API::Docks>& docks = Scene().GetDocks().docks;
    const std::vector<API::Docks> real = docks;
    docks.clear();
    for (int i = 0; i < count; ++i) {
      docks.push_back(real[static_cast<std::size_t>(i) % real.size()]);
      docks.back().id = i;
    }
  }
};

TEST_P(DockListIdle, AStillFrameUpdatesAsFewBehavioursAtAnySizeAndTheBadgesTurnAtTheMinute) {
  // 07:59:30 in Madeira: Funchal (08:00-12:00/13:00-19:00) opens in half a minute.
  doubles.clock.now = 1781506770;
  UseDocks(GetParam());
  OpenList();
  Wait(1.0);
  const std::vector<DockPrefab*>& rows = Screen().list_DockPrefab;
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(GetParam()));
  // Funchal is the catalogue's first dock, so every 17th row is a copy of it.
  const DockPrefab& first = *rows.front();
  const DockPrefab& last = *rows[(rows.size() - 1) / 17 * 17];
  ASSERT_EQ(last.dock.name, "Marina do Funchal");
  EXPECT_EQ(first.openNow->label->GetText(), "Fechado · abre às 08:00");
  EXPECT_EQ(last.openNow->label->GetText(), "Fechado · abre às 08:00");

  constexpr int kFrames = 60;
  // The screens' own frame work (their clips, scroll views, the menu manager and the tick: 53 in
  // all) and nothing per row; a behaviour per row would pass it even at 17.
  constexpr std::uint64_t kUpdatesPerFrame = 60;
  const std::uint64_t before = Runtime().UpdatesRun();
  Wait(kFrames * Runtime().FrameTime());
  EXPECT_LE(Runtime().UpdatesRun() - before, kFrames * kUpdatesPerFrame);
  // Nothing is due before the minute turns: the frame loop may sleep.
  EXPECT_GT(Runtime().NextFrameDueIn(), 1.0);

  doubles.clock.now = 1781506800;  // 08:00:00
  Wait(Runtime().FrameTime());
  EXPECT_EQ(first.openNow->label->GetText(), "Aberto agora");
  EXPECT_EQ(last.openNow->label->GetText(), "Aberto agora");
}
INSTANTIATE_TEST_SUITE_P(Docks, DockListIdle, ::testing::Values(17, 10000));

TEST_F(DockListTest, AStarredDockStaysAFavouriteAfterARestartAndTheChipShowsOnlyFavouritesWithTheOtherFilters) {
  // Starts and ends on the map, so calls can follow one another: the first Back leaves the dock's
  // page for the list, the second leaves the list for the map. The star is read before the tap
  // because the same label changes in place.
  const auto star = [this](const std::string& dock) {
    OpenList();
    Tap(Row(dock)->GetNode());
    Wait(1.0);
    DockMenu& page = *Current<DockMenu>();
    const std::string before = page.favouriteStar->GetText();
    TapName("FavouriteButton");
    EXPECT_EQ(before, "\u2606") << dock;
    EXPECT_EQ(page.favouriteStar->GetText(), "\u2605") << dock;
    Back();
    Wait(0.6);
    Back();
    Wait(0.6);
  };
  star("Marina do Funchal");
  star("Marina da Calheta");
  // The helper below dereferences the map screen unchecked, so the test stops here if the way back
  // did not end on it.
  ASSERT_NE(Current<MainMenu>(), nullptr);
  // Reads the stars drawn on the map's pointers, not the saved data, so it also shows that the map
  // picked up a mark made on another screen.
  const auto starred = [this] {
    std::vector<std::string> names;
    for (const MapDockPointerPrefab* pointer : Current<MainMenu>()->list_mapDockPointerPrefab) {
      if (pointer->favouriteStar->ActiveInHierarchy()) names.push_back(pointer->dock.name);
    }
    return names;
  };
  EXPECT_EQ(starred(), (std::vector<std::string>{"Marina do Funchal", "Marina da Calheta"}));

  Restart();
  EXPECT_EQ(starred(), (std::vector<std::string>{"Marina do Funchal", "Marina da Calheta"}));
  OpenList();
  OpenFilterPanel();
  TapChip("Favoritos");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Marina do Funchal", "Marina da Calheta"}));
  EXPECT_NE(Visible("RemoveFilters"), nullptr);
  // With a word: both must hold.
  TypeSearch("Calheta");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Marina da Calheta"}));
  // The word is emptied by hand first, because removing the filters leaves a typed word in effect
  // and the list would stay narrowed to it.
  engine::testing::FirstVisibleInputField(Runtime())->SetText("");
  Wait(0.6);
  TapName("RemoveFilters");
  Wait(0.6);
  EXPECT_EQ(RowNames(), DockNames([](const API::Docks&) { return true; }, false));

  // Unmarked on its page, the dock leaves the favourites for good.
  Restart();
  OpenList();
  Tap(Row("Marina da Calheta")->GetNode());
  Wait(1.0);
  TapName("FavouriteButton");
  // Restarts straight from the dock's page, without going back, so the change has to be kept from
  // the press itself.
  Restart();
  EXPECT_EQ(starred(), (std::vector<std::string>{"Marina do Funchal"}));
}

TEST_F(DockListTest, ASearchThatMatchesNothingLeavesTheListEmptyAndSaysSo) {
  OpenList();
  TypeSearch("zz");
  EXPECT_TRUE(RowNames().empty());
  // RowNames would also be empty if the rows were merely hidden; the child count shows that they
  // are gone.
  EXPECT_EQ(Screen().listDocksParent->ChildCount(), 0);
  EXPECT_NE(Visible("EmptyList"), nullptr);
  // A typed word alone does not bring up this button. The chip pressed next does, though the list
  // is just as empty.
  EXPECT_EQ(Visible("RemoveFilters"), nullptr);

  TapName("FilterButton");
  Wait(0.6);
  TapChip("Duches");
  EXPECT_NE(Visible("RemoveFilters"), nullptr);
  EXPECT_TRUE(RowNames().empty());
}

TEST_F(DockListTest, TheTitleCountsTheDocksShownInTheLanguagesPluralForm) {
  OpenList();
  const size_t all = RowNames().size();
  ASSERT_GE(all, 2U);
  EXPECT_EQ(Screen().dockCount->GetText(), std::to_string(all) + " portos");
  TypeSearch("Funchal");
  ASSERT_EQ(RowNames().size(), 1U);
  EXPECT_EQ(Screen().dockCount->GetText(), "1 porto");
  TypeSearch("zz");
  EXPECT_EQ(Screen().dockCount->GetText(), "0 portos");
  // French counts none as one, as it counts one.
  Scene().GetTranslate().SetLanguage(localisation::SystemLanguage::French);
  TypeSearch("zzz");
  EXPECT_EQ(Screen().dockCount->GetText(), "0 port");
}

TEST_F(DockListTest, ARowSelectsItsDockAndOpensTheDockScreenAtOnce) {
  OpenList();
  Tap(Row("Marina da Calheta")->GetNode());
  // Checked with no wait after the tap: the selection and the change of screen have both happened
  // by the time it returns. The wait further down is for what the page shows.
  EXPECT_EQ(Scene().GetFilterDocks().Select_dockId, 2);
  ASSERT_NE(CurrentMenu(), nullptr);
  EXPECT_EQ(CurrentMenu()->GetNode().Name(), "DockMenu");
  Wait(1.0);
  EXPECT_TRUE(Shows("Marina da Calheta"));
}

// The list on screens of the phones' shapes: 9:16 and 9:20.
class DockListScreenShape : public DockListTest, public ::testing::WithParamInterface<float> {};

TEST_P(DockListScreenShape, AtTheEndOfTheListTheLastRowLiesClearOfTheMapButtonAndTakesItsTap) {
  // With the width of 1080, the heights 1920 and 2400 give the ratios 9:16 and 9:20. Set before
  // the list opens, so it is laid out at that size.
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
  // y grows downwards, so the row's bottom edge must be at or above the button's top edge.
  EXPECT_LE(row.Bottom(), button->WorldRect().Top()) << "the map button covers the last row";
  EXPECT_LE(row.Bottom(), Runtime().ScreenSize().y);
  Tap(last->GetNode());
  // Had the button covered the row, it would have taken the tap and this dock would not be
  // selected.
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
    // Right after the press the list is still the current screen, as the overlay has to cover it
    // first. Half a second later the map is current, and the second wait lets the overlay go
    // before the next round taps the list button.
    EXPECT_NE(Current<ListOfDocksMenu>(), nullptr) << key;
    Wait(0.5);
    EXPECT_NE(Current<MainMenu>(), nullptr) << key;
    Wait(0.5);
  }
}

TEST_F(DockListTest, ComingBackRefillsTheFieldWithTheStoredWordAndShowsItsMatches) {
  OpenList();
  TypeSearch("Porto");
  // Worked out from the names with a plain case-sensitive find, independent of the filter code
  // under test.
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
  catalogue::FilterDocks& filters = Scene().GetFilterDocks();
  // Changes the shared filters while the list is closed. On opening, the field must follow the
  // word stored there and not the "Porto" it last showed.
  filters.Erase();
  filters.AddOrRemoveDockService(API::DockServices::Showers);
  OpenList();
  EXPECT_EQ(SearchText(), "");
  EXPECT_EQ(RowNames(),
            DockNames([](const API::Docks& dock) { return dock.Check_Services(API::DockServices::Showers); }, false));
  EXPECT_NE(Visible("RemoveFilters"), nullptr);
}

// A screen built from a template that leaves some of its links unset fails there, naming each of
// them, instead of at the first tap that needs one.
TEST(DockListTemplate, LeavingLinksUnsetFailsWhenTheScreenIsBuiltNamingEachOfThem) {
  engine::Runtime runtime;
  catalogue::FilterDocks filters;
  // Links filterDocks and nothing else, so the other links stay unset when the template is built.
  const navigation::MenuTemplate partial = navigation::MenuTemplate::Of<ListOfDocksMenu>(
      "ListOfDocksMenu", 0, [&filters](engine::Node&, ListOfDocksMenu& screen) { screen.filterDocks = &filters; });
  try {
    (void)partial.build(runtime);
    ADD_FAILURE() << "a screen without its links was built";
  } catch (const engine::MissingReferenceError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("ListOfDocksMenu"), std::string::npos) << message;
    // One message must name them all, not just the first. The search is case-sensitive, so "docks"
    // is not satisfied by "listDocksParent" or by the screen's own name.
    for (const char* missing : {"docks", "appSavedData", "listDocksParent", "dockPrefab", "mainMenu", "dockMenu",
                                "header", "fixBackground"}) {
      EXPECT_NE(message.find(missing), std::string::npos) << missing << " in " << message;
    }
    // The link that was set must not be reported.
    EXPECT_EQ(message.find("filterDocks"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace screens::testing
