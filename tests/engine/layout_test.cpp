// Rectangles, layout groups, size fitting and when laid-out sizes appear.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout.h"
#include "engine/runtime.h"
#include "engine/widgets.h"

namespace engine {
namespace {

// Every code point 10 units wide and lines 20 high, to make expected sizes easy to read.
class FixedMetrics : public TextMetrics {
 public:
  // Counts code points, not bytes, and ignores font and size, so an expected width is the number
  // of characters times ten: "Marina" is 60.
  float LineWidth(const std::string&, FontStyle, int, std::string_view text) const override {
    return 10.0F * static_cast<float>(CodePointCount(text));
  }
  float LineHeight(const std::string&, FontStyle, int) const override { return 20.0F; }
};

// The runtime keeps a pointer to the metrics, so they are declared first and destroyed last. The
// root is 400 wide and 800 high, which the expected rectangles rely on.
struct Layout : ::testing::Test {
  Layout() { runtime.SetMetrics(&metrics); }
  FixedMetrics metrics;
  Runtime runtime{{400, 800}};

  // A label that sizes itself around its text.
  Node& Label(Node& parent, const std::string& text) {
    Node& node = parent.CreateChild(text);
    // The text serves as the node's name too. The fitter then sets both sides from the text, so a
    // label starts with no size and gets one when layout runs.
    node.AddComponent<Text>().SetText(text);
    auto& fitter = node.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return node;
  }
};

TEST_F(Layout, AnchorsPivotAndScalePlaceTheRectangle) {
  Node& panel = runtime.Root().CreateChild("panel");
  // The insets are left, top, right and bottom: 400 - 10 - 30 = 360 wide and 800 - 20 - 40 = 740
  // high.
  panel.Stretch(10, 20, 30, 40);
  EXPECT_EQ(panel.WorldRect(), (Rect{10, 20, 360, 740}));

  Node& box = panel.CreateChild("box");
  // Anchor and pivot are both the bottom-right corner. The panel's is at (370, 760), the offset
  // moves it to (365, 755), and the box reaches 100 left and 50 up from there.
  box.PlaceAt({1, 1}, {1, 1}, {-5, -5}, {100, 50});
  EXPECT_EQ(box.WorldRect(), (Rect{265, 705, 100, 50}));

  box.SetLocalScale({2, 2});  // about its pivot, the bottom-right corner
  // The corner at (365, 755) stays put while the size doubles: 365 - 200 = 165 and 755 - 100 =
  // 655.
  EXPECT_EQ(box.WorldRect(), (Rect{165, 655, 200, 100}));
  // The two conversions must undo each other with the scale in effect.
  EXPECT_EQ(box.WorldToLocal(box.LocalToWorld({30, 10})), (Vec2{30, 10}));
}

TEST_F(Layout, AFittedNodeHasWidthZeroUntilTheEndOfFrameUnlessRebuiltAtOnce) {
  Node& label = Label(runtime.Root(), "Marina");
  EXPECT_EQ(label.Width(), 0.0F);
  // Step runs the layout at the end of its frame; until then the label has its initial width.
  runtime.Step(0.016);
  EXPECT_EQ(label.Width(), 60.0F);
  EXPECT_EQ(label.Height(), 20.0F);

  Node& other = Label(runtime.Root(), "Doca");
  runtime.ForceRebuildLayout(other);
  EXPECT_EQ(other.Width(), 40.0F) << "an immediate rebuild sizes it in the same frame";
}

TEST_F(Layout, ARebuildAtOnceLeavesItsSubtreeDoneAndLaysOutWhatChangesInItLater) {
  Node& screen = runtime.Root().CreateChild("screen");
  Node& elsewhere = runtime.Root().CreateChild("elsewhere");
  // This frame clears what creating the nodes left to do, so the checks below see just the labels'
  // changes.
  runtime.Step(0.016);
  Node& first = Label(screen.CreateChild("panel"), "abc");
  Node& other = Label(elsewhere, "de");
  // The label is a grandchild of the screen, so the rebuild must reach the whole subtree.
  runtime.ForceRebuildLayout(screen);
  EXPECT_EQ(first.Width(), 30.0F);
  EXPECT_TRUE(runtime.LayoutDirty()) << "the label elsewhere is still to do";
  runtime.ForceRebuildLayout(elsewhere);
  EXPECT_EQ(other.Width(), 20.0F);
  EXPECT_FALSE(runtime.LayoutDirty()) << "nothing is left for the end of the frame";

  // A node that was rebuilt in this frame must still be marked again by a later change, or the new
  // text would keep the old width of 30.
  first.GetComponent<Text>()->SetText("abcdef");
  EXPECT_TRUE(runtime.LayoutDirty()) << "a later change in the same frame";
  runtime.Step(0.016);
  EXPECT_EQ(first.Width(), 60.0F);
}

TEST_F(Layout, HorizontalGroupWithPaddingAndSpacingSizesItselfAroundItsChildren) {
  Node& row = runtime.Root().CreateChild("row");
  // The size starts at zero because the fitter will set it.
  row.PlaceAt({0, 0}, {0, 0}, {0, 0}, {0, 0});
  auto& group = row.AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom: the first child starts at x = 5, and 7 is left behind
  // the last.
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
  // That makes 72. The second label starts at 5 + 30 + 10 = 45.
  EXPECT_EQ(row.Width(), 5 + 30 + 10 + 20 + 7);
  EXPECT_EQ(row.Height(), 3 + 20 + 3);
  EXPECT_EQ(a.WorldRect(), (Rect{5, 3, 30, 20}));
  EXPECT_EQ(b.WorldRect(), (Rect{45, 3, 20, 20}));

  b.SetActive(false);
  runtime.Step(0.016);
  // The spacing goes along with the hidden child, leaving 42.
  EXPECT_EQ(row.Width(), 5 + 30 + 7) << "hidden children take no room";
}

TEST_F(Layout, MaxWidthWrapsALongLabelOntoMoreLines) {
  Node& label = Label(runtime.Root(), "one two three");
  auto& element = label.AddComponent<LayoutElement>();
  // The text is 13 characters, 130 wide on one line. "one two" takes 70 and fits in 90, but
  // "three" no longer does and moves to a second line. The label takes the full 90, not the 70 of
  // its longest line.
  element.maxWidth = 90;
  runtime.Step(0.016);
  EXPECT_EQ(label.Width(), 90.0F);
  EXPECT_EQ(label.Height(), 40.0F) << "\"one two\" / \"three\"";
  // A disabled element no longer limits the width, and switching it off must itself cause a new
  // layout.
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
  // Neither child states a width, so this is what stretches both to the column's 100.
  group.childForceExpandWidth = true;
  Node& fixed = column.CreateChild("fixed");
  fixed.AddComponent<LayoutElement>().preferredHeight = 50;
  Node& flexible = column.CreateChild("flexible");
  auto& element = flexible.AddComponent<LayoutElement>();
  element.preferredHeight = 20;
  // The column has 200 - 50 - 10 - 20 = 120 to spare. The one flexible child takes it all on top
  // of its preferred 20, which makes 140, starting at y = 60.
  element.flexibleHeight = 1;
  runtime.Step(0.016);
  EXPECT_EQ(fixed.WorldRect(), (Rect{0, 0, 100, 50}));
  EXPECT_EQ(flexible.WorldRect(), (Rect{0, 60, 100, 140}));
}

// A column of labels that sizes itself around them, at the top-left of the parent.
Node& Column(Node& parent, const std::string& name, Vec2 position) {
  Node& column = parent.CreateChild(name);
  // The zero size is a start value; the fitter below sets it from the children.
  column.PlaceAt({0, 0}, {0, 0}, position, {0, 0});
  column.AddComponent<VerticalLayoutGroup>().spacing = 10;
  auto& fitter = column.AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  return column;
}

TEST_F(Layout, AChangeLaysOutItsSubtreeUpToTheGroupsThatSizeItAndNothingElse) {
  Node& left = Column(runtime.Root(), "left", {0, 0});
  Node& first = Label(left, "abc");
  Node& second = Label(left, "de");
  Node& right = Column(runtime.Root(), "right", {200, 0});
  Node& other = right.CreateChild("other");
  auto& element = other.AddComponent<LayoutElement>();
  element.preferredWidth = 50;
  element.preferredHeight = 30;
  runtime.Step(0.016);
  // The first label is 20 high and the spacing is 10, so the second starts at 30.
  EXPECT_EQ(second.WorldRect(), (Rect{0, 30, 20, 20}));
  EXPECT_EQ(right.Height(), 30.0F);

  // A field set without a change to the tree waits for the next change of its own subtree.
  element.preferredHeight = 60;
  // Two lines make the first label 40 high, so its sibling moves to 50 and the column grows to 40
  // + 10 + 20 = 70.
  first.GetComponent<Text>()->SetText("abc\ndef");
  runtime.Step(0.016);
  EXPECT_EQ(first.Height(), 40.0F);
  EXPECT_EQ(second.WorldRect(), (Rect{0, 50, 20, 20})) << "the group above the label placed its sibling";
  EXPECT_EQ(left.Height(), 70.0F) << "and the fitter sized the column";
  EXPECT_EQ(right.Height(), 30.0F) << "the other column was not laid out";
  // Switching the node off and on counts as a change in the right column, so its group now reads
  // the 60 that was set earlier.
  other.SetActive(false);
  other.SetActive(true);
  runtime.Step(0.016);
  EXPECT_EQ(right.Height(), 60.0F);
}

TEST_F(Layout, AResizedParentLaysOutTheChildrenThatStretchWithIt) {
  Node& panel = runtime.Root().CreateChild("panel");
  panel.PlaceAt({0, 0}, {0, 0}, {0, 0}, {200, 100});
  Node& body = panel.CreateChild("body");
  body.Stretch();
  Node& label = Label(body, "one two three");
  // The width now comes from stretching with the parent, and the fitter sets the height alone. The
  // height therefore depends on a width decided two levels up.
  label.GetComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
  label.Stretch();
  runtime.Step(0.016);
  EXPECT_EQ(label.Height(), 20.0F);
  // At 200 the 130 wide text fits on one line; at 90 it needs two. The change has to pass through
  // the plain body node to reach the label.
  panel.SetSizeDelta({90, 100});
  runtime.Step(0.016);
  EXPECT_EQ(label.Width(), 90.0F);
  EXPECT_EQ(label.Height(), 40.0F) << "the label wrapped at its parent's new width";
}

TEST_F(Layout, AMovedNodeIsNotLaidOutAgainUnlessAGroupPlacesIt) {
  Node& free = runtime.Root().CreateChild("free");
  free.PlaceAt({0, 0}, {0, 0}, {10, 10}, {50, 50});
  Node& column = Column(runtime.Root(), "column", {200, 0});
  Node& placed = Label(column, "abc");
  runtime.Step(0.016);
  free.SetAnchoredPosition({30, 40});
  free.SetLocalScale({2, 2});
  EXPECT_FALSE(runtime.LayoutDirty()) << "sizes never follow a position or a scale";
  runtime.Step(0.016);
  // The pivot is the top-left corner, so the scale doubles the 50 x 50 size without moving (30,
  // 40).
  EXPECT_EQ(free.WorldRect(), (Rect{30, 40, 100, 100}));
  placed.SetAnchoredPosition({77, 77});
  // Here a position does matter: the group owns it, so the group must run again to restore it.
  EXPECT_TRUE(runtime.LayoutDirty());
  runtime.Step(0.016);
  EXPECT_EQ(placed.WorldRect(), (Rect{200, 0, 30, 20})) << "back where its group puts it";
}

TEST_F(Layout, AFitterThatArrivesDeepInPlainNodesIsLaidOutHoweverItCame) {
  // The pass leaves subtrees without groups or fitters alone: each way one can arrive is seen.
  const std::vector<std::pair<std::string, std::function<Node&(Node& plain)>>> arrivals{
      {"added to a node of the scene", [this](Node& plain) -> Node& { return Label(plain, "abcd"); }},
      {"in a subtree moved under it",
       [this](Node& plain) -> Node& {
         Node& elsewhere = runtime.Root().CreateChild("elsewhere").CreateChild("holder");
         Node& label = Label(elsewhere, "abcd");
         // This frame lays the label out in its old place first, so what follows tests the move
         // itself and not the creation.
         runtime.Step(0.016);
         elsewhere.SetParent(plain);
         // Changed after the move, so the mark must travel up through the new parents. The width
         // must become 60, not stay at 40.
         label.GetComponent<Text>()->SetText("abcdef");
         return label;
       }},
      {"in a detached subtree added under it",
       [this](Node& plain) -> Node& {
         // The label gets its fitter before the subtree has a place in the scene, so joining the
         // tree must make it known there.
         std::unique_ptr<Node> holder = Node::Create(runtime, "holder");
         Node& label = Label(holder->CreateChild("inner"), "abcd");
         // Ownership passes to the plain node, but the nodes stay where they are in memory, so the
         // label reference remains valid.
         plain.AddChild(std::move(holder));
         return label;
       }},
  };
  for (const auto& [way, arrive] : arrivals) {
    Node& top = runtime.Root().CreateChild("top");
    Node& plain = top.CreateChild("a").CreateChild("b");
    // Runs a frame while the branch has neither groups nor fitters, so that it has been passed
    // over once before the label arrives.
    runtime.Step(0.016);
    Node& label = arrive(plain);
    runtime.Step(0.016);
    // The texts are plain ASCII, so the byte count equals the number of characters: 40 for "abcd"
    // and 60 for "abcdef".
    EXPECT_EQ(label.Width(), 10.0F * static_cast<float>(label.GetComponent<Text>()->GetText().size())) << way;
    EXPECT_EQ(label.Height(), 20.0F) << way;
    top.Destroy();
  }
}

TEST_F(Layout, GridPlacesCellsRowByRow) {
  Node& grid = runtime.Root().CreateChild("grid");
  grid.PlaceAt({0, 0}, {0, 0}, {0, 0}, {330, 0});
  auto& group = grid.AddComponent<GridLayoutGroup>();
  group.cellSize = {100, 40};
  group.spacing = {10, 5};
  group.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  group.constraintCount = 3;
  // Only the height is fitted; the width stays at 330, enough for three cells and two gaps, 320.
  grid.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Four cells in three columns make two rows, the second holding one cell.
  for (int i = 0; i < 4; ++i) grid.CreateChild("cell" + std::to_string(i));
  runtime.Step(0.016);
  EXPECT_EQ(grid.Height(), 40 + 5 + 40);
  // The third cell starts after two cells and two gaps, 2 x (100 + 10) = 220. The fourth wraps to
  // x = 0, one cell and one gap down, at 40 + 5 = 45.
  EXPECT_EQ(grid.Child(2).WorldRect(), (Rect{220, 0, 100, 40}));
  EXPECT_EQ(grid.Child(3).WorldRect(), (Rect{0, 45, 100, 40}));
}

}  // namespace
}  // namespace engine
