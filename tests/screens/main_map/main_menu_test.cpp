// The main map screen, driven as a user would: pointers for exactly the docks that pass the
// search, standing on their docks and scaled by the zoom; the saved map style; the stored word
// coming back; a tap on a pointer opening its dock; the user's position.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "catalogue/app_saved_data.h"
#include "catalogue/filter_docks.h"
#include "map/map.h"
#include "mapview/location_service.h"
#include "mapview/tile_map.h"
#include "screens/common/app_image_colors.h"
#include "screens/main_map/map_dock_pointer_prefab.h"
#include "tests/screens/header/content_screen_fixture.h"

namespace screens::testing {

namespace API = catalogue::API;

namespace {

// Case-sensitive on purpose: the tests type "cais" or "marina" in lower case and compare with
// names holding "Cais" or "Marina", so they also prove that the search itself ignores case.
bool NameHas(const API::Docks& dock, const char* part) { return dock.name.find(part) != std::string::npos; }

class MainMenuTest : public ContentScreenFixture {
 protected:
  // Runs Start on each use, so Start has to leave a running scene as it is: a test calls this
  // again after a search and expects that search's pointers. The main map must be the screen on
  // top, because the result is dereferenced unchecked. Ask again after a restart instead of
  // keeping the reference.
  MainMenu& Screen() {
    Start();
    return *Current<MainMenu>();
  }
  // Unlike Screen(), this does not start the scene, so a test that needs the map first calls Start
  // or Screen, or a helper that does.
  mapview::TileMap& View() { return *map::Map::Instance()->map; }
  // Looks up by the shortened text on the pointer, "Funchal" and not "Marina do Funchal". A dock
  // filtered out by the search gives nullptr, which most callers dereference directly, so use it
  // for docks the current search keeps.
  MapDockPointerPrefab* Pointer(const std::string& name) {
    for (MapDockPointerPrefab* pointer : Screen().list_mapDockPointerPrefab) {
      if (pointer->dockName->GetText() == name) return pointer;
    }
    return nullptr;
  }
};

TEST_F(MainMenuTest, ShowsAPointerForEveryDockAndOnlyTheMatchesOfATypedWord) {
  ASSERT_NE(Current<MainMenu>(), nullptr);
  // The vectors are compared whole, so a missing pointer, a duplicate or a different order fails
  // too.
  EXPECT_EQ(PointerNames(), DockNames([](const API::Docks&) { return true; }, true));
  // The cover has gone and the overlay lets the map be touched.
  EXPECT_EQ(Visible("MapCover"), nullptr);

  TypeSearch("cais");
  EXPECT_EQ(PointerNames(), DockNames([](const API::Docks& dock) { return NameHas(dock, "Cais"); }, true));
  EXPECT_TRUE(Shows("Seixal"));
  EXPECT_FALSE(Shows("Funchal"));

  // Beyond the empty list, the pointers' parent node and the map's markers must be empty as well,
  // so nothing of the earlier matches stays behind.
  TypeSearch("zz");
  EXPECT_TRUE(PointerNames().empty());
  EXPECT_EQ(Screen().dockParent->ChildCount(), 0);
  EXPECT_EQ(map::Map::Instance()->markers->Count(), 0);
}

TEST_F(MainMenuTest, PointersStandOnTheirDocksWhereverTheMapMovesAndScaleWithTheZoom) {
  // The tip is the middle of the rectangle's bottom edge, as y grows downwards. It is compared
  // with the dock's projected screen point within half a unit, and the pointer is looked up anew
  // on each call.
  const auto tipOn = [this](const char* name) {
    const MapDockPointerPrefab* pointer = Pointer(name);
    const engine::Rect rect = pointer->GetNode().WorldRect();
    const engine::Vec2 dock = View().ScreenPointOf({pointer->dock.coordinatesGPS.x, pointer->dock.coordinatesGPS.y});
    EXPECT_NEAR(rect.x + rect.width / 2, dock.x, 0.5F) << name;
    EXPECT_NEAR(rect.y + rect.height, dock.y, 0.5F) << name;
  };
  ASSERT_NE(Pointer("Porto Santo"), nullptr);
  tipOn("Porto Santo");
  View().PanBy({-130.0F, 75.0F});
  tipOn("Porto Santo");
  tipOn("Funchal");

  // Widened first so that the levels set below, 5 to 14, all lie within the range.
  View().SetZoomRange(3, 18);
  // Below level 11 the scale is zoom / 11 * 0.7, so 5 gives about 0.318 and 10 about 0.636; from
  // 11 on it is 1, a jump and not a smooth join. The tip is checked at each level because scaling
  // must not shift it off the dock.
  for (const auto& [zoom, scale] :
       {std::pair{5, 5.0F / 11.0F * 0.7F}, {10, 10.0F / 11.0F * 0.7F}, {11, 1.0F}, {14, 1.0F}}) {
    View().SetZoom(zoom);
    EXPECT_FLOAT_EQ(Pointer("Funchal")->GetNode().LocalScale().x, scale) << zoom;
    tipOn("Funchal");
  }
  // A written-out number, so that the formula repeated in the table above is not the only
  // evidence.
  EXPECT_NEAR(MapDockPointerPrefab::ZoomScale(5), 0.318F, 0.001F);
  // The kind's scale is the pin's own.
  EXPECT_FLOAT_EQ(Pointer("Funchal")->pointerIcon->LocalScale().x, Scene().GetAppImageColors().dockScale[0]);
  EXPECT_FLOAT_EQ(Pointer("Seixal")->pointerIcon->LocalScale().x, Scene().GetAppImageColors().shelterDockScale[0]);
  EXPECT_EQ(Pointer("Seixal")->mapDockPointer->GetSprite(), Scene().GetAppImageColors().shelterDockPointer);
}

TEST_F(MainMenuTest, ASearchWhosePointersAreAllOutOfViewFramesThemAndOneWithNoneLeftSaysSo) {
  const engine::Rect screen = Screen().canvas->GetNode().WorldRect();
  // Judged by the icon's centre, so a pin partly cut off by the screen's edge still counts as in
  // view.
  const auto inView = [&screen](const MapDockPointerPrefab& pointer) {
    return screen.Contains(pointer.pointerIcon->WorldRect().Center());
  };
  // Zoomed in on Funchal: the west coast's marina lies far off screen.
  View().SetZoomRange(3, 18);
  View().SetZoom(15);
  View().SetPosition({-16.9077, 32.6451});
  TypeSearch("Calhet");
  ASSERT_EQ(Screen().list_mapDockPointerPrefab.size(), 1U);
  EXPECT_TRUE(inView(*Screen().list_mapDockPointerPrefab[0]));
  EXPECT_EQ(Visible("NoMatch"), nullptr);

  // A word that keeps a pointer in view leaves the view where it is.
  View().PanBy({40.0F, 0.0F});
  // Read after the pan, so the position to keep is one that the framing did not choose itself.
  const mapview::GeoPosition moved = View().Position();
  const int zoom = View().Zoom();
  // The letter is added to the field, making "Calheta". On its own "a" would match many more
  // docks, such as every Marina, and the single pointer expected next would be wrong.
  TypeSearch("a");
  ASSERT_EQ(Screen().list_mapDockPointerPrefab.size(), 1U);
  EXPECT_EQ(View().Position().longitude, moved.longitude);
  EXPECT_EQ(View().Zoom(), zoom);

  TypeSearch("zz");
  EXPECT_TRUE(Screen().list_mapDockPointerPrefab.empty());
  ASSERT_NE(Visible("NoMatch"), nullptr);
  EXPECT_TRUE(Shows("Nenhuma marina ou porto corresponde à sua pesquisa."));
  // With no pointer left there is nothing to frame, so the zoom stays and only the message
  // appears.
  EXPECT_EQ(View().Zoom(), zoom);
}

TEST_F(MainMenuTest, DragsAndTheWheelThatStartOnAPointerMoveTheMapUnderIt) {
  const engine::Node& pin = *Pointer("Porto Santo")->pointerIcon;
  const engine::Vec2 start = pin.WorldRect().Center();
  const mapview::GeoPosition before = View().Position();
  engine::testing::Drag(Runtime(), start, start + engine::Vec2{-300.0F, 0.0F}, 0.3);
  Wait(2.0);
  // Dragging left brings the east into view, so the centre's longitude grows.
  EXPECT_GT(View().Position().longitude, before.longitude + 0.1);
  EXPECT_EQ(Current<MainMenu>()->GetNode().Name(), "MainMenu");
  // The pointer went with the map: the drag's way and the glide after it.
  EXPECT_LT(Pointer("Porto Santo")->pointerIcon->WorldRect().Center().x, start.x - 290.0F);

  const int zoom = View().Zoom();
  // Aimed at where the pin stands now, since the drag has carried it away from start. One notch is
  // expected to change the zoom by exactly one level.
  engine::testing::WheelAt(Runtime(), Pointer("Porto Santo")->pointerIcon->WorldRect().Center(),
                           engine::kWheelAxisPerNotch);
  EXPECT_EQ(View().Zoom(), zoom + 1);
  // Neither opened the dock.
  EXPECT_NE(Current<MainMenu>(), nullptr);
}

struct NameCase {
  const char* name;
  const char* shortened;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in NameCase's namespace.
// Without it a failing case would be printed as the struct's raw bytes instead of the dock's name.
void PrintTo(const NameCase& names, std::ostream* out) { *out << '"' << names.name << '"'; }

class FixDockName : public ::testing::TestWithParam<NameCase> {};

// Fix_DockName is static, so these cases need no scene. The expected texts are exact, leading
// spaces included.
TEST_P(FixDockName, DropsTheKindWordsWhereverTheyStand) {
  EXPECT_EQ(MapDockPointerPrefab::Fix_DockName(GetParam().name), GetParam().shortened);
}

INSTANTIATE_TEST_SUITE_P(Names, FixDockName,
                         ::testing::Values(NameCase{"Marina da Calheta", "Calheta"},
                                           NameCase{"Marina do Funchal", "Funchal"},
                                           NameCase{"Cais de Santa Cruz", "Santa Cruz"},
                                           // Neither is followed by da, do or de: both go.
                                           NameCase{"Marina Norte e Cais Velho", "Norte e Velho"},
                                           // Each removal works on what the one before left.
                                           NameCase{"Cais da Marina do Sol", "Sol"},
                                           // No trailing space in the last part: the space after it stays.
                                           NameCase{"Porto de abrigo de Seixal", " Seixal"},
                                           // Case-sensitive.
                                           NameCase{"Porto de Abrigo do Porto Moniz", "Porto de Abrigo do Porto Moniz"},
                                           NameCase{"MARINA DO MAR", "MARINA DO MAR"}));

TEST_F(MainMenuTest, TheOfflineMapShowsTheSourceLineOfTheCreditsInEitherStyle) {
  // Called only to start the scene, since View() on the next line relies on a running map.
  Screen();
  const engine::Node& credit = *View().AttributionNode();
  const std::string shipped = "Coastline: GSHHG (LGPL), © OpenStreetMap contributors";
  EXPECT_TRUE(credit.ActiveInHierarchy());
  EXPECT_TRUE(Shows(shipped));
  TapName("MapTypeButton");
  Wait(0.1);
  EXPECT_TRUE(Shows(shipped));
}

TEST_F(MainMenuTest, TheStyleButtonSwitchesAndSavesTheStyleWhichTheNextStartShows) {
  const AppImageColors& pictures = Scene().GetAppImageColors();
  // The taps below toggle, so the expected styles hold only if the scene starts in satellite.
  ASSERT_TRUE(Scene().GetAppSavedData().isSatellite);
  ASSERT_TRUE(map::Map::Instance()->Is_MapTypeSatellite());
  EXPECT_EQ(Screen().changeMapType->GetSprite(), pictures.mapTypeSat);

  TapName("MapTypeButton");
  EXPECT_FALSE(map::Map::Instance()->Is_MapTypeSatellite());
  EXPECT_EQ(View().Style(), "google.terrain");
  EXPECT_EQ(Screen().changeMapType->GetSprite(), pictures.mapTypeMap);
  // A new AppSavedData on the same services reads what was stored; the scene's own object could
  // hold the change without having saved it.
  EXPECT_FALSE(catalogue::AppSavedData(doubles.Services()).isSatellite);

  TapName("MapTypeButton");
  EXPECT_TRUE(map::Map::Instance()->Is_MapTypeSatellite());
  EXPECT_TRUE(catalogue::AppSavedData(doubles.Services()).isSatellite);
  // Leaves the terrain style stored before the restart. Satellite is also what an untouched start
  // shows, so restarting with it would pass even if nothing had been saved.
  TapName("MapTypeButton");

  Restart();
  Wait(1.0);
  EXPECT_FALSE(map::Map::Instance()->Is_MapTypeSatellite());
  // The pictures are asked of the scene again, because the reference taken at the top came from
  // the one before the restart.
  EXPECT_EQ(Screen().changeMapType->GetSprite(), Scene().GetAppImageColors().mapTypeMap);
}

TEST_F(MainMenuTest, ATappedPointerSelectsItsDockBeforeTheDockScreenOpensBehindTheOverlay) {
  Tap(*Pointer("Porto Santo")->pointerIcon);
  // Checked with no wait after the tap: the id must already be set while the map is still on top,
  // ahead of the dock screen's opening.
  EXPECT_EQ(Scene().GetFilterDocks().Select_dockId, 3);
  EXPECT_NE(Current<MainMenu>(), nullptr);
  Wait(0.5);
  ASSERT_NE(CurrentMenu(), nullptr);
  EXPECT_EQ(CurrentMenu()->GetNode().Name(), "DockMenu");
  Wait(1.0);
  EXPECT_TRUE(Shows("Marina do Porto Santo"));
}

TEST_F(MainMenuTest, BackFromTheListShowsTheMapWithTheWordAndTheFiltersChosenThere) {
  TypeSearch("Cais");
  OpenList();
  ASSERT_NE(Current<ListOfDocksMenu>(), nullptr);
  TapName("FilterButton");
  Wait(0.6);
  TapChip("Rampa de varagem");
  // The first back closes the filter panel, the second leaves the list.
  Back();
  Wait(0.6);
  ASSERT_NE(Current<ListOfDocksMenu>(), nullptr);
  Back();
  Wait(1.0);
  ASSERT_NE(Current<MainMenu>(), nullptr);
  EXPECT_EQ(SearchText(), "Cais");
  // The word was typed on the map and the chip tapped on the list, so a match here needs both to
  // be shared between the two screens. Either one alone would give a longer or different list.
  EXPECT_EQ(PointerNames(), DockNames(
                                [](const API::Docks& dock) {
                                  return NameHas(dock, "Cais") && dock.Check_Services(API::DockServices::BalconyRamp);
                                },
                                true));
  EXPECT_NE(Visible("RemoveFilters"), nullptr);
}

TEST_F(MainMenuTest, TheMapButtonOfTheListStartsANewMapScreenWithTheStoredWord) {
  TypeSearch("marina");
  OpenList();
  TapName("MapViewButton");
  Wait(1.0);
  ASSERT_NE(Current<MainMenu>(), nullptr);
  // A single entry means that the list was not left underneath the new map, unlike a back step,
  // which returns to the map already there.
  EXPECT_EQ(Scene().Manager().MenuStack().size(), 1U);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "OnDestroy"));
  EXPECT_EQ(SearchText(), "marina");
  EXPECT_EQ(PointerNames(), DockNames([](const API::Docks& dock) { return NameHas(dock, "Marina"); }, true));
}

TEST_F(MainMenuTest, MyLocationCentresTheMapOnTheUserOnlyOnceThereIsAFix) {
  Start();
  const mapview::GeoPosition start = View().Position();
  // No position has been emulated yet, so the tap must leave the map exactly where it opened.
  TapName("FindMyLocationButton");
  EXPECT_DOUBLE_EQ(View().Position().longitude, start.longitude);

  map::Map::Instance()->myLocation->SetEmulatedPosition({-16.3F, 33.07F});
  TapName("FindMyLocationButton");
  // The fix is given in floats, and -16.3F is not quite the double -16.3. The rounding is around a
  // millionth of a degree, well inside the tolerance, whereas an exact comparison would fail.
  EXPECT_NEAR(View().Position().longitude, -16.3, 1e-5);
  EXPECT_NEAR(View().Position().latitude, 33.07, 1e-5);
}

}  // namespace
}  // namespace screens::testing
