// Rectangles, layout groups, size fitting and when laid-out sizes appear.
#include <gtest/gtest.h>

#include "engine/layout.h"
#include "engine/runtime.h"
#include "engine/widgets.h"

namespace engine {
namespace {

// Every code point 10 units wide and lines 20 high, to make expected sizes easy to read.
class FixedMetrics : public TextMetrics {
 public:
  // Ignores font, style and size, and counts code points rather than bytes, so an accented letter
  // is as wide as a plain one.
  float LineWidth(const std::string&, FontStyle, int, std::string_view text) const override {
    return 10.0F * static_cast<float>(CodePointCount(text));
  }
  float LineHeight(const std::string&, FontStyle, int) const override { return 20.0F; }
};

struct Layout : ::testing::Test {
  // The runtime gets a pointer to the metrics. They are declared before it and so are destroyed
  // after it, which keeps the pointer valid for the runtime's whole life; keep that order.
  Layout() { runtime.SetMetrics(&metrics); }
  FixedMetrics metrics;
  Runtime runtime{{400, 800}};

  // A label that sizes itself around its text.
  Node& Label(Node& parent, const std::string& text) {
    // The text also serves as the node's name. Text and fitter sit on the same node, so the fitter
    // takes its preferred size from that text.
    Node& node = parent.CreateChild(text);
    node.AddComponent<Text>().SetText(text);
    auto& fitter = node.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return node;
  }
};

TEST_F(Layout, AnchorsPivotAndScalePlaceTheRectangle) {
  Node& panel = runtime.Root().CreateChild("panel");
  // The arguments are the left, top, right and bottom margins: 400 - 10 - 30 = 360 wide and 800 -
  // 20 - 40 = 740 high.
  panel.Stretch(10, 20, 30, 40);
  EXPECT_EQ(panel.WorldRect(), (Rect{10, 20, 360, 740}));

  Node& box = panel.CreateChild("box");
  // Anchor and pivot are both the bottom-right corner. The panel's corner is at (370, 760), the
  // offset moves it to (365, 755), and taking off the size gives (265, 705).
  box.PlaceAt({1, 1}, {1, 1}, {-5, -5}, {100, 50});
  EXPECT_EQ(box.WorldRect(), (Rect{265, 705, 100, 50}));

  box.SetLocalScale({2, 2});  // about its pivot, the bottom-right corner
  // The pivot stays at (365, 755) while the size doubles to 200 x 100, so the top-left corner
  // moves to (165, 655).
  EXPECT_EQ(box.WorldRect(), (Rect{165, 655, 200, 100}));
  EXPECT_EQ(box.WorldToLocal(box.LocalToWorld({30, 10})), (Vec2{30, 10}));
}

TEST_F(Layout, AFittedNodeHasWidthZeroUntilTheEndOfFrameUnlessRebuiltAtOnce) {
  Node& label = Label(runtime.Root(), "Marina");
  // Creating the label and setting its text does not size it; code that reads the width in the
  // same frame gets zero unless it forces a rebuild.
  EXPECT_EQ(label.Width(), 0.0F);
  runtime.Step(0.016);
  // Six letters of 10 units each.
  EXPECT_EQ(label.Width(), 60.0F);
  EXPECT_EQ(label.Height(), 20.0F);

  Node& other = Label(runtime.Root(), "Doca");
  runtime.ForceRebuildLayout(other);
  EXPECT_EQ(other.Width(), 40.0F) << "an immediate rebuild sizes it in the same frame";
}

TEST_F(Layout, HorizontalGroupWithPaddingAndSpacingSizesItselfAroundItsChildren) {
  Node& row = runtime.Root().CreateChild("row");
  row.PlaceAt({0, 0}, {0, 0}, {0, 0}, {0, 0});
  auto& group = row.AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom: the first child below starts at x 5 and y 3.
  group.padding = {5, 7, 3, 3};
  group.spacing = 10;
  group.childControlWidth = true;
  group.childControlHeight = true;
  auto& fitter = row.AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Node& a = Label(row, "abc");
  Node& b = Label(row, "de");
  runtime.Step(0.016);
  EXPECT_EQ(row.Width(), 5 + 30 + 10 + 20 + 7);
  EXPECT_EQ(row.Height(), 3 + 20 + 3);
  EXPECT_EQ(a.WorldRect(), (Rect{5, 3, 30, 20}));
  // x is 5 of padding, 30 for the first child and 10 of spacing.
  EXPECT_EQ(b.WorldRect(), (Rect{45, 3, 20, 20}));

  b.SetActive(false);
  runtime.Step(0.016);
  // The spacing goes together with the hidden child, leaving 42 and not 52.
  EXPECT_EQ(row.Width(), 5 + 30 + 7) << "hidden children take no room";
}

TEST_F(Layout, MaxWidthWrapsALongLabelOntoMoreLines) {
  Node& label = Label(runtime.Root(), "one two three");
  auto& element = label.AddComponent<LayoutElement>();
  // The text needs 130 units on one line. "one two" takes 70 and fits within 90, while adding
  // "three" does not, so it breaks there. The node then takes the full 90, not the 70 of its
  // longest line.
  element.maxWidth = 90;
  runtime.Step(0.016);
  EXPECT_EQ(label.Width(), 90.0F);
  EXPECT_EQ(label.Height(), 40.0F) << "\"one two\" / \"three\"";
  // A disabled element no longer limits the width, so the label must return to one line at the
  // next step.
  element.SetEnabled(false);
  runtime.Step(0.016);
  EXPECT_EQ(label.Width(), 130.0F);
  EXPECT_EQ(label.Height(), 20.0F);
}

TEST_F(Layout, VerticalGroupStacksAndFlexibleChildrenShareTheRest) {
  Node& column = runtime.Root().CreateChild("column");
  column.PlaceAt({0, 0}, {0, 0}, {0, 0}, {100, 200});
  auto& group = column.AddComponent<VerticalLayoutGroup>();
  group.spacing = 10;
  group.childForceExpandWidth = true;
  Node& fixed = column.CreateChild("fixed");
  fixed.AddComponent<LayoutElement>().preferredHeight = 50;
  Node& flexible = column.CreateChild("flexible");
  auto& element = flexible.AddComponent<LayoutElement>();
  element.preferredHeight = 20;
  // Preferred heights and spacing use 50 + 10 + 20 = 80 of 200. The only flexible child takes the
  // remaining 120 and becomes 140 high, starting at 50 + 10 = 60.
  element.flexibleHeight = 1;
  runtime.Step(0.016);
  EXPECT_EQ(fixed.WorldRect(), (Rect{0, 0, 100, 50}));
  EXPECT_EQ(flexible.WorldRect(), (Rect{0, 60, 100, 140}));
}

TEST_F(Layout, GridPlacesCellsRowByRow) {
  Node& grid = runtime.Root().CreateChild("grid");
  // Three columns need 3 * 100 + 2 * 10 = 320 of the 330 units. The height starts at zero and is
  // left to the fitter.
  grid.PlaceAt({0, 0}, {0, 0}, {0, 0}, {330, 0});
  auto& group = grid.AddComponent<GridLayoutGroup>();
  group.cellSize = {100, 40};
  group.spacing = {10, 5};
  group.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  group.constraintCount = 3;
  grid.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Four cells in three columns make a second row. The third cell starts at 2 * (100 + 10) = 220,
  // and the fourth wraps to x 0 and y 40 + 5 = 45.
  for (int i = 0; i < 4; ++i) grid.CreateChild("cell" + std::to_string(i));
  runtime.Step(0.016);
  EXPECT_EQ(grid.Height(), 40 + 5 + 40);
  EXPECT_EQ(grid.Child(2).WorldRect(), (Rect{220, 0, 100, 40}));
  EXPECT_EQ(grid.Child(3).WorldRect(), (Rect{0, 45, 100, 40}));
}

}  // namespace
}  // namespace engine
