// Chips measure themselves once laid out and go first fit into the rows of their area, a row
// taking a chip only while it leaves room to spare; clear-filter chips make their value the only
// filter.
#include "screens/header/filter_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/filter_docks.h"
#include "engine/errors.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "screens/header/filter_horizontal_layout_group_prefab.h"
#include "screens/header/filter_services_activities_prefab.h"

namespace screens::testing {

namespace API = catalogue::API;

namespace {

using Row = FilterHorizontalLayoutGroupPrefab;
using Chip = FilterServicesActivitiesPrefab;

// Small round sizes, so that what a row has booked can be added up by hand: a chip costs its width
// plus 10 out of 300.
constexpr float kAreaWidth = 300.0F;
constexpr float kSpacing = 10.0F;

// A row of the given spacing, as an area's rows are built.
Prefab<Row> RowTemplate() {
  // The function builds a new node for each instance. The links set here point into that same node
  // and stay good after the return, which hands over ownership without moving the node.
  return Prefab<Row>([](engine::Runtime& runtime) {
    auto root = engine::Node::Create(runtime, "Row");
    auto& layout = root->AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = kSpacing;
    auto& row = root->AddComponent<Row>();
    row._filterGroup = root.get();
    row.horizontalLayoutGroup = &layout;
    return root;
  });
}

// A chip whose content the layout makes `width` wide, with padding on both sides.
Prefab<Chip> ChipTemplate(catalogue::FilterDocks& filters, float width, float padding) {
  // The filters are captured by reference, so they must outlive the template and the chips made
  // from it. The sizes are copied, as the function runs later.
  return Prefab<Chip>([&filters, width, padding](engine::Runtime& runtime) {
    auto root = engine::Node::Create(runtime, "Chip");
    auto& layout = root->AddComponent<engine::HorizontalLayoutGroup>();
    layout.padding = {padding, padding, 0.0F, 0.0F};
    // Gives the chip its preferred width, which is the content plus the padding on both sides.
    // That width is known only after a layout pass.
    root->AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    engine::Node& content = root->CreateChild("Content");
    content.AddComponent<engine::LayoutElement>().preferredWidth = width;
    engine::Node& name = root->CreateChild("Name");
    // Keeps the label's text out of the layout, so the chip's width depends on the given numbers
    // and not on a font.
    name.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    auto& chip = root->AddComponent<Chip>();
    chip.serviceName = &name.AddComponent<engine::Text>();
    chip.rectTransformDockService = &content;
    chip.horizontalLayoutGroup = &layout;
    chip.filterDocks = &filters;
    // The template for the rows that are opened when no existing one has room.
    chip.filterHorizontalLayoutGroupPrefab = RowTemplate();
    return root;
  });
}

// Works on a bare runtime without the scene: an area 300 wide for the rows, and a separate node
// where chips wait until they are placed.
class FilterLayoutTest : public ::testing::Test {
 protected:
  FilterLayoutTest() {
    filterPlace = &runtime.Root().CreateChild("FilterPlace");
    engine::Node& area = runtime.Root().CreateChild("Area");
    area.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, {}, {kAreaWidth, 600.0F});
    layout.filterVerticalLayoutGroup = &area.AddComponent<engine::VerticalLayoutGroup>();
    layout.filterArea = &area;
  }

  // The chip is not in a row yet when this returns. It is placed while the runtime runs, so tests
  // call RunFor before they look at rows.
  Chip& AddChip(float width, float padding = 0.0F) {
    Chip& chip = ChipTemplate(filters, width, padding).Instantiate(*filterPlace);
    chip.Draw_Filter(
        "chip", layout, [this] { ++presses; }, false);
    return chip;
  }

  // The row each chip went into, by position in the area's row list (-1: none).
  std::vector<int> RowsOf(const std::vector<Chip*>& chips) const {
    // A chip's row is recognised by its parent node. A chip still waiting has another parent and
    // keeps the -1.
    std::vector<int> rows;
    for (const Chip* chip : chips) {
      int index = -1;
      const auto& list = layout.filterHorizontalLayoutList();
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (chip->GetNode().Parent() == &list[i]->GetNode()) index = static_cast<int>(i);
      }
      rows.push_back(index);
    }
    return rows;
  }

  engine::Runtime runtime;
  engine::Node* filterPlace = nullptr;
  API::FilterLayout layout;
  catalogue::FilterDocks filters;
  int presses = 0;
};

// rows runs parallel to widths: the index of the row in which each chip must end up.
struct PlacementCase {
  std::vector<float> widths;
  std::vector<int> rows;
};

// Names a failing case by its widths; GoogleTest finds the function through the type's namespace.
void PrintTo(const PlacementCase& placement, std::ostream* out) {
  for (const float width : placement.widths) *out << width << ' ';
}

class ChipPlacement : public FilterLayoutTest, public ::testing::WithParamInterface<PlacementCase> {};

// A row takes a chip while its booked size plus the chip and the spacing stays below the limit.
// With 140 and 139 that is 150 + 149 = 299, which fits; one unit more makes 300 and opens a new
// row.
TEST_P(ChipPlacement, GoesIntoTheFirstRowWithRoomToSpare) {
  std::vector<Chip*> chips;
  for (const float width : GetParam().widths) chips.push_back(&AddChip(width));
  runtime.RunFor(0.1);
  EXPECT_EQ(RowsOf(chips), GetParam().rows);
  // The area lists the chips in the order they were added, even when a later one went into an
  // earlier row.
  EXPECT_EQ(layout.filterServicesActivitiesList(), chips);
}

INSTANTIATE_TEST_SUITE_P(Area300Spacing10, ChipPlacement,
                         ::testing::Values(
                             // Two chips book 220; the third would need 330 and opens a row; the fourth fits the first.
                             PlacementCase{{100, 100, 100, 50}, {0, 0, 1, 0}},
                             // 150 + 140 + 10 exactly fills the 300: not enough.
                             PlacementCase{{140, 140}, {0, 1}}, PlacementCase{{140, 139}, {0, 0}},
                             // Wider than the area: a row of its own.
                             PlacementCase{{400, 50}, {0, 1}}));

TEST_F(FilterLayoutTest, RowsBookEachChipWithTheSpacingAndTheChipsPaddingCountsIntoItsSize) {
  AddChip(100);
  AddChip(100);
  AddChip(100);
  AddChip(50);
  Chip& padded = AddChip(30, 5);
  runtime.RunFor(0.1);
  ASSERT_EQ(layout.filterHorizontalLayoutList().size(), 2U);
  // 30 of content and 5 on each side.
  EXPECT_FLOAT_EQ(padded.size, 40.0F);
  // 110 + 110 + 60 = 280. The padded chip needs 50 more, which would make 330, so it joins the
  // second row: 110 + 50 = 160. The spacing is booked for the last chip too.
  EXPECT_FLOAT_EQ(layout.filterHorizontalLayoutList()[0]->currentSize, 280.0F);
  EXPECT_FLOAT_EQ(layout.filterHorizontalLayoutList()[1]->currentSize, 160.0F);
  EXPECT_FLOAT_EQ(layout.filterHorizontalLayoutList()[0]->sizeLimit, kAreaWidth);
}

TEST_F(FilterLayoutTest, ClearingTheAreaAlsoTakesTheChipsStillWaitingForTheirWidth) {
  Chip& placed = AddChip(100);
  runtime.RunFor(0.1);
  // The runtime has not run since this chip was added, so it is still outside the rows when the
  // area is cleared.
  Chip& waiting = AddChip(100);
  // These handles turn false once their node is destroyed, while the chip references themselves
  // may not be used after the clearing.
  const auto placedNode = placed.GetNode().Ref();
  const auto waitingNode = waiting.GetNode().Ref();
  layout.Clear_List();
  // Gives a placement that was still pending the time to run, so a chip that came back after the
  // clearing would show.
  runtime.RunFor(0.1);
  EXPECT_FALSE(placedNode);
  EXPECT_FALSE(waitingNode);
  EXPECT_TRUE(layout.filterHorizontalLayoutList().empty());
  EXPECT_TRUE(layout.filterServicesActivitiesList().empty());
  EXPECT_EQ(filterPlace->ChildCount(), 0);
}

TEST_F(FilterLayoutTest, MinimumRowsAddEmptyRowsAndKeepTheOnesThere) {
  AddChip(100);
  runtime.RunFor(0.1);
  const Row* first = layout.filterHorizontalLayoutList().front();
  // Asks for three rows in total and so adds two to the one there. The call for two that follows
  // removes nothing.
  layout.Set_PrefabMinimumSize(RowTemplate(), 3);
  layout.Set_PrefabMinimumSize(RowTemplate(), 2);
  ASSERT_EQ(layout.filterHorizontalLayoutList().size(), 3U);
  EXPECT_EQ(layout.filterHorizontalLayoutList().front(), first);
  EXPECT_FLOAT_EQ(layout.filterHorizontalLayoutList().back()->currentSize, 0.0F);
}

TEST_F(FilterLayoutTest, AClearFilterChipMakesItsServiceTheOnlyFilterAndEmptiesTheWord) {
  filters.wordInserted = "marina";
  filters.AddOrRemoveDockService(API::DockServices::Showers);
  filters.AddOrRemoveTourismActivity(API::TourismActivities::Kayak);
  // Set up through Initialize instead of AddChip, because the clear-filter flag has to be true
  // here.
  Chip& chip = ChipTemplate(filters, 100, 0).Instantiate(*filterPlace);
  chip.Initialize(
      API::DockServices::Electricity, layout, [this] { ++presses; }, true);
  // Pressed before the runtime has run: the filters change even though the chip has no row yet.
  chip.Press_Filter();
  EXPECT_EQ(filters.wordInserted, "");
  EXPECT_EQ(filters.list_FilterDockServices, std::vector{API::DockServices::Electricity});
  EXPECT_TRUE(filters.list_FilterTourismActivities.empty());
  EXPECT_EQ(presses, 1);
}

TEST_F(FilterLayoutTest, AnActivityChipTogglesAndTellsItsPlacementOnce) {
  int placedCount = 0;
  Chip& chip = ChipTemplate(filters, 100, 0).Instantiate(*filterPlace);
  chip.Initialize(
      API::TourismActivities::Kayak, layout, [this] { ++presses; }, false, [&placedCount] { ++placedCount; });
  // Long enough to go on after the placement, so a callback that repeated would push the count
  // above one.
  runtime.RunFor(0.2);
  EXPECT_EQ(placedCount, 1);
  // Each press toggles the activity: added, removed, added again. The owner is told of all three.
  chip.Press_Filter();
  chip.Press_Filter();
  EXPECT_TRUE(filters.list_FilterTourismActivities.empty());
  chip.Press_Filter();
  EXPECT_EQ(filters.list_FilterTourismActivities, std::vector{API::TourismActivities::Kayak});
  EXPECT_EQ(presses, 3);
}

TEST_F(FilterLayoutTest, ATemplateThatLeavesLinksUnsetFailsAtInstantiationNamingEachAndAddsNothing) {
  // Sets two of the chip's links and leaves three unset.
  const Prefab<Chip> unlinked([](engine::Runtime& runtime) {
    auto root = engine::Node::Create(runtime, "Chip");
    auto& chip = root->AddComponent<Chip>();
    chip.serviceName = &root->AddComponent<engine::Text>();
    chip.rectTransformDockService = root.get();
    return root;
  });
  try {
    unlinked.Instantiate(*filterPlace);
    ADD_FAILURE() << "an unlinked chip was built";
  } catch (const engine::MissingReferenceError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Chip"), std::string::npos) << message;
    for (const char* missing : {"filterDocks", "horizontalLayoutGroup", "filterHorizontalLayoutGroupPrefab"}) {
      EXPECT_NE(message.find(missing), std::string::npos) << missing << " in " << message;
    }
    // A link that was set must not be in the message.
    EXPECT_EQ(message.find("serviceName"), std::string::npos) << message;
  }
  // The failed build leaves no half-made chip under the parent.
  EXPECT_EQ(filterPlace->ChildCount(), 0);
  // A prefab without a build function fails with the same error type.
  EXPECT_THROW(Prefab<Chip>().Instantiate(*filterPlace), engine::MissingReferenceError);
  // Fully linked, the same kind of chip builds.
  EXPECT_NO_THROW(ChipTemplate(filters, 100, 0).Instantiate(*filterPlace));
}

}  // namespace
}  // namespace screens::testing
