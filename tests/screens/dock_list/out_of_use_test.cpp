// Docks that are closed or in ruins, on the shipped catalogue: their list rows and map pointers are
// greyed and say why, the others are not, and nearest first never puts one of them first.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/common/dock_status_mark.h"
#include "screens/dock_list/dock_list_menu.h"
#include "screens/dock_list/dock_prefab.h"
#include "screens/main_map/main_menu.h"
#include "screens/main_map/map_dock_pointer_prefab.h"
#include "tests/screens/header/content_screen_fixture.h"

namespace screens::testing {

namespace {

// Docks of the shipped catalogue by id.
constexpr int kRibeiraBrava = 5;
constexpr int kLugarDeBaixo = 6;
constexpr int kPontaDoSol = 7;

class OutOfUseTest : public ContentScreenFixture {
 protected:
  OutOfUseTest() { catalogueFile = kShippedCatalogue; }

  // Whether a mark greys its element and which word it shows ("" when none); on the map the word
  // shows whenever the pointer's name does.
  static std::pair<float, std::string> Mark(const DockStatusMark& mark) {
    return {mark.group->alpha, mark.label->GetNode().ActiveSelf() ? mark.label->GetText() : ""};
  }
  std::vector<int> RowIds() {
    std::vector<int> ids;
    for (const DockPrefab* row : Current<ListOfDocksMenu>()->list_DockPrefab) ids.push_back(row->dock.id);
    return ids;
  }
};

TEST_F(OutOfUseTest, ARuinedOrClosedDocksRowAndPointerAreGreyedAndSayWhy) {
  const std::pair<float, std::string> inUse{1.0F, ""};
  const std::pair<float, std::string> ruined{DockStatusMark::kOutOfUseAlpha, "Em ruínas"};
  const std::pair<float, std::string> closed{DockStatusMark::kOutOfUseAlpha, "Fechado"};
  for (const MapDockPointerPrefab* pointer : Current<MainMenu>()->list_mapDockPointerPrefab) {
    SCOPED_TRACE(pointer->dock.name);
    const int id = pointer->dock.id;
    EXPECT_EQ(Mark(*pointer->statusMark), id == kLugarDeBaixo ? ruined : id == kRibeiraBrava ? closed : inUse);
  }
  // Still a pointer to tap: the page says what became of the harbour.
  for (const MapDockPointerPrefab* pointer : Current<MainMenu>()->list_mapDockPointerPrefab) {
    EXPECT_TRUE(pointer->GetNode().GetComponent<engine::Button>()->IsInteractable()) << pointer->dock.name;
  }

  OpenList();
  for (const DockPrefab* row : Current<ListOfDocksMenu>()->list_DockPrefab) {
    SCOPED_TRACE(row->dock.name);
    const int id = row->dock.id;
    EXPECT_EQ(Mark(*row->statusMark), id == kLugarDeBaixo ? ruined : id == kRibeiraBrava ? closed : inUse);
  }
}

TEST_F(OutOfUseTest, NearestFirstNeverPutsARuinedOrClosedDockFirst) {
  // Off Lugar de Baixo: the ruin is nearest, Ribeira Brava's closed quay next, Ponta do Sol after.
  position = engine::Vec2{-17.0905F, 32.6775F};
  Scene().GetAppSavedData().listNearestFirst = true;
  OpenList();
  const std::vector<int> ids = RowIds();
  ASSERT_EQ(ids.size(), Scene().GetDocks().docks.size());
  EXPECT_EQ(ids.front(), kPontaDoSol);
  // Both come last, nearest first among themselves.
  EXPECT_THAT(std::vector<int>(ids.end() - 2, ids.end()), ::testing::ElementsAre(kLugarDeBaixo, kRibeiraBrava));
  // In the catalogue's order they stay where they are.
  TapName("DockSortButton");
  EXPECT_EQ(RowIds()[kLugarDeBaixo], kLugarDeBaixo);
}

}  // namespace

}  // namespace screens::testing
