// What the main map shows of itself: the opening view over every dock, the name pills that do not
// cover each other, the pointers that a drag moves as one layer, the user's dot, and the bound
// that keeps the map over the region.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/map.h"
#include "mapview/location_service.h"
#include "mapview/tile_map.h"
#include "screens/main_map/dock_names.h"
#include "screens/main_map/main_menu.h"
#include "screens/main_map/main_menu_template.h"
#include "screens/main_map/map_dock_pointer_prefab.h"
#include "tests/screens/header/content_screen_fixture.h"

namespace screens::testing {
namespace {

using engine::Rect;

bool Overlap(const Rect& a, const Rect& b) {
  return a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() && b.Top() < a.Bottom();
}

TEST(DockNamesRule, AMainDockThenTheNameNearerTheCentreWinsACollision) {
  struct Case {
    const char* what;
    std::vector<DockNamePill> pills;
    engine::Vec2 centre;
    std::vector<bool> shown;
  };
  const Rect a{0, 0, 100, 30};
  const Rect b{80, 10, 100, 30};   // overlaps a
  const Rect c{160, 20, 100, 30};  // overlaps b, not a
  const Rect d{100, 0, 100, 30};   // touches a's right edge
  const Case cases[] = {
      {"apart", {{a, false}, {c, false}}, {0, 0}, {true, true}},
      {"edges that touch do not collide", {{a, false}, {d, false}}, {0, 0}, {true, true}},
      {"two shelters: the nearer the centre", {{a, false}, {b, false}}, {200, 20}, {false, true}},
      {"two shelters the other way", {{a, false}, {b, false}}, {0, 0}, {true, false}},
      {"a main dock beats a shelter nearer the centre", {{a, true}, {b, false}}, {200, 20}, {true, false}},
      {"two main docks: the nearer the centre", {{a, true}, {b, true}}, {200, 20}, {false, true}},
      // b loses to a, so it blocks nothing: c shows beside a.
      {"a hidden name blocks no other", {{a, true}, {b, false}, {c, false}}, {140, 20}, {true, false, true}},
      {"same rank and distance: the first", {{a, false}, {Rect{0, 0, 100, 30}, false}}, {50, 15}, {true, false}},
      {"none", {}, {0, 0}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleDockNames(c.pills, c.centre), c.shown) << c.what;
}

class MainMapViewTest : public ContentScreenFixture {
 protected:
  MainMenu& Screen() {
    Start();
    return *Current<MainMenu>();
  }
  mapview::TileMap& View() { return *map::Map::Instance()->map; }
  // The visible name pills' rectangles.
  std::vector<Rect> ShownPills() {
    std::vector<Rect> pills;
    for (const MapDockPointerPrefab* pointer : Screen().list_mapDockPointerPrefab) {
      if (pointer->namePill->ActiveInHierarchy()) pills.push_back(pointer->namePill->WorldRect());
    }
    return pills;
  }
  void ExpectNoPillsOverlap(const char* when) {
    const std::vector<Rect> pills = ShownPills();
    for (std::size_t i = 0; i < pills.size(); ++i) {
      for (std::size_t j = i + 1; j < pills.size(); ++j) EXPECT_FALSE(Overlap(pills[i], pills[j])) << when;
    }
  }
  bool NameShown(const std::string& name) {
    for (const MapDockPointerPrefab* pointer : Screen().list_mapDockPointerPrefab) {
      if (pointer->dockName->GetText() == name) return pointer->namePill->ActiveInHierarchy();
    }
    return false;
  }
};

TEST_F(MainMapViewTest, OpensOnEveryDockWithNamesThatDoNotCoverEachOtherUntilAZoomSeparatesThem) {
  MainMenu& screen = Screen();
  const Rect canvas = screen.canvas->GetNode().WorldRect();
  const engine::Padding& insets = screen.openingInsets;
  const Rect area{insets.left, insets.top, canvas.width - insets.left - insets.right,
                  canvas.height - insets.top - insets.bottom};
  ASSERT_EQ(screen.list_mapDockPointerPrefab.size(), Scene().GetFilterDocks().docks->docks.size());
  for (const MapDockPointerPrefab* pointer : screen.list_mapDockPointerPrefab) {
    const Rect pin = pointer->GetNode().WorldRect();
    EXPECT_GE(pin.Left(), area.Left()) << pointer->dock.name;
    EXPECT_LE(pin.Right(), area.Right()) << pointer->dock.name;
    EXPECT_GE(pin.Top(), area.Top()) << pointer->dock.name;
    EXPECT_LE(pin.Bottom(), area.Bottom()) << pointer->dock.name;
  }
  // The closest fit: one level more and the docks no longer fit across the area.
  EXPECT_EQ(View().Zoom(), 10);
  ExpectNoPillsOverlap("opening");
  // Funchal's main dock keeps its name among the shelters beside it; a shelter's name is hidden.
  EXPECT_TRUE(NameShown("Funchal"));
  EXPECT_FALSE(NameShown("Ponta do Sol"));
  const std::size_t shownAtOpening = ShownPills().size();
  EXPECT_LT(shownAtOpening, screen.list_mapDockPointerPrefab.size());

  // Closer in over the south coast, the names there come apart and show again.
  const MapDockPointerPrefab* pontaDoSol = nullptr;
  for (const MapDockPointerPrefab* pointer : screen.list_mapDockPointerPrefab) {
    if (pointer->dockName->GetText() == "Ponta do Sol") pontaDoSol = pointer;
  }
  ASSERT_NE(pontaDoSol, nullptr);
  View().SetPosition({pontaDoSol->dock.coordinatesGPS.x, pontaDoSol->dock.coordinatesGPS.y});
  View().SetZoom(13);
  EXPECT_TRUE(NameShown("Ponta do Sol"));
  ExpectNoPillsOverlap("zoomed in");
  View().SetZoom(10);
  EXPECT_FALSE(NameShown("Ponta do Sol"));
  ExpectNoPillsOverlap("zoomed out again");
}

TEST_F(MainMapViewTest, ADragMovesThePointersAsOneLayerAndTheMapAtRestPlacesEachOverItsDock) {
  MainMenu& screen = Screen();
  const auto dockPoint = [&](const MapDockPointerPrefab& pointer) {
    return View().ScreenPointOf({pointer.dock.coordinatesGPS.x, pointer.dock.coordinatesGPS.y});
  };
  // Each pointer's tip on its dock (the anchor markers have no picture, so no height).
  const auto expectOnDocks = [&](const char* when) {
    for (const MapDockPointerPrefab* pointer : screen.list_mapDockPointerPrefab) {
      const Rect pin = pointer->GetNode().WorldRect();
      EXPECT_NEAR(pin.Center().x, dockPoint(*pointer).x, 0.5F) << when << ": " << pointer->dock.name;
      EXPECT_NEAR(pin.Bottom(), dockPoint(*pointer).y, 0.5F) << when << ": " << pointer->dock.name;
    }
  };
  std::vector<engine::Vec2> placed;
  for (const MapDockPointerPrefab* pointer : screen.list_mapDockPointerPrefab)
    placed.push_back(pointer->GetNode().AnchoredPosition());

  // A finger drags the map (from the sea off the south coast) and holds it.
  const engine::Vec2 from{Runtime().ScreenSize().x / 2.0F, Runtime().ScreenSize().y * 0.8F};
  Runtime().Input().PointerDown(0, from);
  Runtime().Step(Runtime().FrameTime());
  for (int i = 1; i <= 6; ++i) {
    Runtime().Input().PointerMove(0, from + engine::Vec2{25.0F, -15.0F} * static_cast<float>(i));
    Runtime().Step(Runtime().FrameTime());
  }
  EXPECT_NE(screen.pointerLayer->Offset(), engine::Vec2{}) << "the layer follows the finger";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(screen.list_mapDockPointerPrefab[i]->GetNode().AnchoredPosition(), placed[i]) << "not placed one by one";
  }
  expectOnDocks("while dragged");
  ExpectNoPillsOverlap("while dragged");

  // Let go: the map glides and stops; then every pointer stands where a placement by code puts it.
  Runtime().Input().PointerUp(0, from + engine::Vec2{150.0F, -90.0F});
  Wait(3.0);
  EXPECT_EQ(screen.pointerLayer->Offset(), engine::Vec2{});
  for (const MapDockPointerPrefab* pointer : screen.list_mapDockPointerPrefab) {
    const engine::Vec2 tip = dockPoint(*pointer);
    EXPECT_EQ(pointer->GetNode().AnchoredPosition(), screen.canvas->GetNode().WorldToLocal(tip)) << pointer->dock.name;
  }
  expectOnDocks("at rest");
  ExpectNoPillsOverlap("at rest");

  // The pointers take their taps where they now stand.
  const MapDockPointerPrefab& porto = *screen.list_mapDockPointerPrefab.front();
  Tap(*porto.pointerIcon);
  EXPECT_EQ(Scene().GetFilterDocks().Select_dockId, porto.dock.id);
}

TEST_F(MainMapViewTest, TheUserIsADotBetweenTheMapAndThePointersThatFollowsFixesAndTheMap) {
  Start();
  EXPECT_EQ(Visible("UserLocation"), nullptr);
  mapview::LocationService& location = *map::Map::Instance()->myLocation;
  const auto expectOnUser = [&](const char* when) {
    const engine::Node* dot = Visible("UserLocation");
    ASSERT_NE(dot, nullptr) << when;
    const engine::Vec2 user = View().ScreenPointOf({location.Position().x, location.Position().y});
    EXPECT_NEAR(dot->WorldRect().Center().x, user.x, 0.5F) << when;
    EXPECT_NEAR(dot->WorldRect().Center().y, user.y, 0.5F) << when;
  };
  location.SetEmulatedPosition({-16.92F, 32.66F});
  expectOnUser("first fix");
  View().PanBy({120.0F, -80.0F});
  expectOnUser("after a pan");
  View().SetZoom(12);
  expectOnUser("after a zoom");
  location.SetEmulatedPosition({-16.90F, 32.65F});
  expectOnUser("next fix");

  // Over the map, under the pointers; it takes no taps from either.
  const engine::Node& dot = *Visible("UserLocation");
  const engine::Node& root = Screen().GetNode();
  EXPECT_GT(dot.SiblingIndex(), View().GetNode().SiblingIndex());
  EXPECT_LT(dot.SiblingIndex(), Screen().dockParent->SiblingIndex());
  EXPECT_EQ(dot.Parent(), &root);
}

TEST_F(MainMapViewTest, TheMapCannotBeDraggedAwayFromTheRegion) {
  Start();
  for (const engine::Vec2 away : {engine::Vec2{-900, 0}, {900, 0}, {0, -900}, {0, 900}}) {
    for (int i = 0; i < 12; ++i) View().PanBy(away);
    const mapview::GeoPosition centre = View().Position();
    EXPECT_TRUE(kRegionBounds.Contains(centre)) << centre.longitude << " " << centre.latitude;
    // Pushed to the bound, not stopped short of it.
    const bool atEdge = centre.longitude == kRegionBounds.west || centre.longitude == kRegionBounds.east ||
                        centre.latitude == kRegionBounds.south || centre.latitude == kRegionBounds.north;
    EXPECT_TRUE(atEdge) << centre.longitude << " " << centre.latitude;
  }
  // A dragging finger is held by the same bound.
  const engine::Vec2 middle = Runtime().ScreenSize() / 2.0F;
  for (int i = 0; i < 6; ++i) engine::testing::Drag(Runtime(), middle, middle + engine::Vec2{900.0F, 0.0F}, 0.2);
  Wait(2.0);
  EXPECT_DOUBLE_EQ(View().Position().longitude, kRegionBounds.west);
}

}  // namespace
}  // namespace screens::testing
