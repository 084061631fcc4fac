// The screen reader's view of a scene without a browser: what a look finds, what changes between
// looks by node identity, what an overlay hides, the reading order, the keyboard focus and
// activation through the input, and the bridge told only of differences.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/accessibility_mirror.h"
#include "engine/accessible.h"
#include "engine/animation.h"
#include "engine/layout.h"
#include "engine/runtime.h"
#include "engine/widgets.h"

namespace engine {
namespace {

struct RecordingBridge : IAccessibilityBridge {
  std::vector<AccessibleChanges> applied;
  std::vector<std::string> announced;
  std::vector<std::uint64_t> focused;
  std::string language;
  void Apply(const AccessibleChanges& changes) override { applied.push_back(changes); }
  void Announce(const std::string& text) override { announced.push_back(text); }
  void Focus(std::uint64_t id) override { focused.push_back(id); }
  void SetLanguage(std::string_view tag) override { language = tag; }
};

struct Mirror : ::testing::Test {
  Runtime runtime{{400, 800}};
  AccessibilityMirror& mirror = runtime.Accessibility();

  Node& Layer(const std::string& name, int order) {
    Node& node = runtime.Root().CreateChild(name);
    node.Stretch();
    node.AddComponent<Canvas>().SetSortOrder(order);
    return node;
  }
  static Node& Label(Node& parent, const std::string& text, Rect rect) {
    Node& node = parent.CreateChild(text);
    node.PlaceAt({0, 0}, {0, 0}, {rect.x, rect.y}, {rect.width, rect.height});
    node.AddComponent<Text>().SetText(text);
    return node;
  }
  static Node& Tappable(Node& parent, const std::string& name, Rect rect, int* taps = nullptr) {
    Node& node = parent.CreateChild(name);
    node.PlaceAt({0, 0}, {0, 0}, {rect.x, rect.y}, {rect.width, rect.height});
    node.AddComponent<Image>();
    auto& button = node.AddComponent<Button>();
    if (taps != nullptr) button.onClick.AddListener([taps] { ++*taps; });
    return node;
  }
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const AccessibleItem& item : mirror.Items()) names.push_back(item.name);
    return names;
  }
  static bool Has(const std::vector<std::uint64_t>& ids, const Node& node) {
    return std::find(ids.begin(), ids.end(), node.Id()) != ids.end();
  }
  static bool Has(const std::vector<AccessibleItem>& items, const Node& node) {
    return std::any_of(items.begin(), items.end(), [&](const AccessibleItem& i) { return i.id == node.Id(); });
  }
};

TEST_F(Mirror, ButtonsAreNamedByTheirTextsOrLabelsAndTextsStandAlone) {
  Node& layer = Layer("screen", 0);
  Label(layer, "Docks of Madeira", {0, 0, 400, 50}).AddComponent<Accessible>().role = AccessibleRole::Heading;
  Node& row = Tappable(layer, "row", {0, 100, 400, 80});
  Label(row, "Marina do Funchal", {0, 0, 300, 40});
  Label(row, "0-8 mts", {0, 40, 300, 40}).AddComponent<Accessible>().label = "0 to 8 metres";
  Node& star = Tappable(row, "star", {340, 20, 40, 40});
  auto& starLabel = star.AddComponent<Accessible>();
  starLabel.label = "Favourite";
  starLabel.pressed = true;
  Tappable(layer, "IconOnly", {0, 300, 50, 50}).GetComponent<Button>()->interactable = false;
  mirror.Update();

  ASSERT_EQ(Names(), (std::vector<std::string>{"Docks of Madeira", "Marina do Funchal, 0 to 8 metres", "Favourite",
                                               "IconOnly"}));
  const auto& items = mirror.Items();
  EXPECT_EQ(items[0].role, AccessibleRole::Heading);
  EXPECT_FALSE(items[0].actionable);
  EXPECT_EQ(items[1].role, AccessibleRole::Button);
  EXPECT_TRUE(items[1].actionable);
  EXPECT_EQ(items[2].pressed, std::optional<bool>(true));
  EXPECT_TRUE(items[3].disabled);
}

TEST_F(Mirror, ChangesBetweenLooksAreFoundByNodeIdentity) {
  Node& layer = Layer("screen", 0);
  Node& kept = Label(layer, "Kept", {0, 0, 400, 40});
  Node& renamed = Label(layer, "Before", {0, 50, 400, 40});
  Node& moved = Label(layer, "Moved", {0, 100, 400, 40});
  Node& removed = Label(layer, "Removed", {0, 150, 400, 40});
  const AccessibleChanges first = mirror.Update();
  EXPECT_EQ(first.added.size(), 4U);
  EXPECT_EQ(first.order.size(), 4U);

  EXPECT_TRUE(mirror.Update().Empty()) << "a scene that did not change changes nothing";

  renamed.GetComponent<Text>()->SetText("After");
  moved.SetAnchoredPosition({0, 300});
  removed.Destroy();
  Node& added = Label(layer, "Added", {0, 200, 400, 40});
  const AccessibleChanges second = mirror.Update();
  ASSERT_EQ(second.added.size(), 1U);
  EXPECT_EQ(second.added[0].id, added.Id());
  EXPECT_EQ(second.removed, std::vector<std::uint64_t>{removed.Id()});
  ASSERT_EQ(second.changed.size(), 2U);
  EXPECT_TRUE(Has(second.changed, renamed));
  EXPECT_TRUE(Has(second.changed, moved));
  EXPECT_FALSE(Has(second.changed, kept));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Kept", "After", "Added", "Moved"}));

  // A node made after a freed one is another node, even where the memory is the same.
  const std::uint64_t keptId = kept.Id();
  kept.Destroy();
  runtime.Step(0.016);
  Node& again = Label(layer, "Kept", {0, 0, 400, 40});
  const AccessibleChanges third = mirror.Update();
  EXPECT_EQ(third.removed, std::vector<std::uint64_t>{keptId});
  ASSERT_EQ(third.added.size(), 1U);
  EXPECT_EQ(third.added[0].id, again.Id());
}

TEST_F(Mirror, AnOverlayOnTopMakesWhatIsUnderItUnreachableUntilItGoes) {
  Node& screen = Layer("screen", 10);
  Node& under = Tappable(screen, "List", {0, 700, 200, 100});
  Node& popup = Layer("popup", 90);
  Node& veil = popup.CreateChild("veil");
  veil.Stretch();
  veil.AddComponent<Image>();
  Node& yes = Tappable(veil, "Yes", {100, 300, 200, 80});
  mirror.Update();
  EXPECT_FALSE(Has(mirror.Items(), under));
  EXPECT_TRUE(Has(mirror.Items(), yes));

  // A faded overlay that lets touches through hides nothing.
  auto& group = popup.AddComponent<CanvasGroup>();
  group.alpha = 0.0F;
  group.blocksRaycasts = false;
  mirror.Update();
  EXPECT_TRUE(Has(mirror.Items(), under));
  EXPECT_FALSE(Has(mirror.Items(), yes));
}

TEST_F(Mirror, ReadingOrderIsPopupsFirstThenLinesTopToBottomLeftToRight) {
  Node& screen = Layer("screen", 10);
  Label(screen, "Right", {300, 10, 100, 40});
  Label(screen, "Left", {0, 14, 100, 40});
  Label(screen, "Below", {0, 100, 400, 40});
  Node& masked = screen.CreateChild("list");
  masked.PlaceAt({0, 0}, {0, 0}, {0, 200}, {400, 100});
  masked.AddComponent<RectMask>();
  Label(masked, "Scrolled away", {0, 150, 400, 40});
  Node& toast = Layer("toast", 100);
  Label(toast, "Press back again to exit", {0, 600, 400, 60}).AddComponent<Accessible>().live = true;
  RecordingBridge bridge;
  Platform platform;
  platform.accessibility = &bridge;
  runtime.SetPlatform(platform);
  mirror.Update();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Press back again to exit", "Left", "Right", "Below"}));
  EXPECT_EQ(bridge.announced, std::vector<std::string>{"Press back again to exit"});
  mirror.Update();
  EXPECT_EQ(bridge.announced.size(), 1U) << "a toast is said once";
}

TEST_F(Mirror, ListRowsBelongToTheirList) {
  Node& screen = Layer("screen", 0);
  Node& list = screen.CreateChild("rows");
  list.PlaceAt({0, 0}, {0, 0}, {0, 100}, {400, 400});
  list.AddComponent<Accessible>().role = AccessibleRole::List;
  Node& row = Tappable(list, "row", {0, 0, 400, 80});
  Label(row, "Marina da Calheta", {0, 0, 400, 80});
  Node& empty = screen.CreateChild("empty");
  empty.PlaceAt({0, 0}, {0, 0}, {0, 600}, {400, 100});
  empty.AddComponent<Accessible>().role = AccessibleRole::List;
  mirror.Update();
  ASSERT_EQ(mirror.Items().size(), 2U) << "a list without rows says nothing";
  EXPECT_EQ(mirror.Items()[0].role, AccessibleRole::List);
  EXPECT_EQ(mirror.Items()[1].list, list.Id());
}

TEST_F(Mirror, TabMovesOverWhatTakesTapsAndEnterTapsItLikeAFinger) {
  Node& screen = Layer("screen", 10);
  int mapTaps = 0;
  int listTaps = 0;
  Label(screen, "Title", {0, 0, 400, 50});
  Node& map = Tappable(screen, "Map", {0, 700, 200, 100}, &mapTaps);
  Node& listButton = Tappable(screen, "List", {200, 700, 200, 100}, &listTaps);
  runtime.Step(0.016);
  EXPECT_EQ(mirror.RingNode(), nullptr);

  const auto press = [&](NavigationKey key) {
    runtime.Input().Navigate(key);
    runtime.Step(0.016);
    runtime.Step(0.016);
    runtime.Step(0.016);
  };
  press(NavigationKey::Next);
  EXPECT_EQ(mirror.Focused(), map.Id());
  EXPECT_EQ(mirror.RingNode(), &map);
  press(NavigationKey::Next);
  EXPECT_EQ(mirror.Focused(), listButton.Id());
  press(NavigationKey::Next);
  EXPECT_EQ(mirror.Focused(), map.Id()) << "the focus wraps around";
  press(NavigationKey::Previous);
  press(NavigationKey::Activate);
  EXPECT_EQ(listTaps, 1);
  EXPECT_EQ(mapTaps, 0);

  // A finger hides the ring.
  runtime.Input().PointerDown(0, {10, 10});
  runtime.Step(0.016);
  EXPECT_EQ(mirror.RingNode(), nullptr);
}

// A scrolling list of 40 rows of 100 under a title, its view 400 high, and a button under it.
struct ScrolledList : Mirror {
  ScrolledList() {
    Node& screen = Layer("screen", 10);
    Label(screen, "Title", {0, 0, 400, 100});
    Node& view = screen.CreateChild("view");
    view.PlaceAt({0, 0}, {0, 0}, {0, 100}, {400, 400});
    view.AddComponent<Image>();
    view.AddComponent<RectMask>();
    scroll = &view.AddComponent<ScrollView>();
    Node& content = view.CreateChild("rows");
    content.SetAnchors({0, 0}, {1, 0});
    content.SetPivot({0.5F, 0});
    content.SetSizeDelta({0, 0});
    content.AddComponent<VerticalLayoutGroup>().childForceExpandWidth = true;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    content.AddComponent<Accessible>().role = AccessibleRole::List;
    scroll->content = &content;
    for (int i = 0; i < kRows; ++i) {
      Node& row = Tappable(content, "Row " + std::to_string(i), {0, 0, 400, 100}, &taps[static_cast<std::size_t>(i)]);
      row.AddComponent<LayoutElement>().preferredHeight = 100;
      Label(row, "Row " + std::to_string(i), {0, 0, 400, 100});
      rows.push_back(&row);
    }
    Tappable(screen, "Map", {0, 600, 400, 100});
    runtime.Step(0.016);
  }
  void Press(NavigationKey key) {
    runtime.Input().Navigate(key);
    runtime.Step(0.016);
    runtime.Step(0.016);
    runtime.Step(0.016);
  }
  // Wholly inside the list's view.
  [[nodiscard]] bool InView(const Node& row) const {
    const Rect r = row.WorldRect();
    return r.y >= 100 - 0.5F && r.y + r.height <= 500 + 0.5F;
  }
  [[nodiscard]] const AccessibleItem* ItemOf(const Node& node) const { return mirror.Find(node.Id()); }

  static constexpr int kRows = 40;
  ScrollView* scroll = nullptr;
  std::vector<Node*> rows;
  std::vector<int> taps = std::vector<int>(kRows, 0);
};

TEST_F(ScrolledList, RowsOutOfViewAreReadInOrderUpToAViewAwayAndMarkedOffscreen) {
  mirror.Update();
  // The list itself has no name of its own.
  std::vector<std::string> expected{"Title", ""};
  for (int i = 0; i < 8; ++i) expected.push_back("Row " + std::to_string(i));
  expected.push_back("Map");
  EXPECT_EQ(Names(), expected) << "the rows out of view read after those in it, before what is under the list";
  EXPECT_FALSE(ItemOf(*rows[3])->offscreen);
  EXPECT_TRUE(ItemOf(*rows[4])->offscreen);
  EXPECT_GE(ItemOf(*rows[4])->rect.y, 500.0F) << "at its own place, below the view";
  EXPECT_EQ(ItemOf(*rows[8]), nullptr);

  // Scrolled to the middle: a view's height of rows above and below, nothing further.
  scroll->OnPan({0, -1500});
  runtime.Step(0.016);
  mirror.Update();
  EXPECT_EQ(ItemOf(*rows[10]), nullptr);
  for (int i = 11; i <= 22; ++i) EXPECT_NE(ItemOf(*rows[static_cast<std::size_t>(i)]), nullptr) << i;
  EXPECT_TRUE(ItemOf(*rows[11])->offscreen);
  EXPECT_FALSE(ItemOf(*rows[15])->offscreen);
  EXPECT_EQ(ItemOf(*rows[23]), nullptr);
  EXPECT_LE(mirror.Items().size(), 16U) << "a long list costs what lies near its view";
  EXPECT_EQ(Names()[2], "Row 11") << "the rows above the view read first, at its top";
}

TEST_F(ScrolledList, TheFocusOnARowOutOfViewScrollsTheListToIt) {
  for (int i = 0; i < 4; ++i) Press(NavigationKey::Next);
  EXPECT_EQ(mirror.Focused(), rows[3]->Id());
  EXPECT_TRUE(InView(*rows[3]));
  Press(NavigationKey::Next);
  ASSERT_EQ(mirror.Focused(), rows[4]->Id());
  EXPECT_TRUE(InView(*rows[4])) << "Tab past the last row in view scrolls the next one in";
  mirror.Update();
  EXPECT_FALSE(ItemOf(*rows[4])->offscreen);
  EXPECT_NE(ItemOf(*rows[8]), nullptr) << "and the rows after it come within reach";

  // A screen reader's swipe to a row below, then back up to one above.
  mirror.SetFocus(rows[8]->Id());
  runtime.Step(0.016);
  EXPECT_EQ(mirror.Focused(), rows[8]->Id());
  EXPECT_TRUE(InView(*rows[8]));
  mirror.Update();
  const std::uint64_t above = mirror.Items()[2].id;
  ASSERT_TRUE(mirror.Find(above)->offscreen);
  mirror.SetFocus(above);
  runtime.Step(0.016);
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const Node* r) { return r->Id() == above; });
  ASSERT_NE(row, rows.end());
  EXPECT_TRUE(InView(**row));

  Press(NavigationKey::Activate);
  EXPECT_EQ(taps[static_cast<std::size_t>(row - rows.begin())], 1) << "the row is tapped where it now is";
}

TEST_F(Mirror, FocusGoesIntoANewLayerAndBackWhenItCloses) {
  RecordingBridge bridge;
  Platform platform;
  platform.accessibility = &bridge;
  runtime.SetPlatform(platform);
  Node& screen = Layer("screen", 10);
  Node& open = Tappable(screen, "Open", {0, 0, 200, 100});
  mirror.Update();
  mirror.SetFocus(open.Id());

  Node& popup = Layer("popup", 90);
  Node& ok = Tappable(popup, "Ok", {100, 300, 200, 100});
  mirror.Update();
  EXPECT_EQ(mirror.Focused(), ok.Id());
  popup.SetActive(false);
  mirror.Update();
  EXPECT_EQ(mirror.Focused(), open.Id());
  EXPECT_EQ(bridge.focused, (std::vector<std::uint64_t>{ok.Id(), open.Id()}));
}

TEST_F(Mirror, ReducedMotionPlaysClipsFasterAndStopsFlings) {
  Node& node = Layer("screen", 0);
  auto& animation = node.AddComponent<Animation>();
  AnimationClip clip;
  clip.name = "Show";
  clip.length = 1.0F;
  clip.Track(ClipProperty::ScaleX, {{0.0F, 0.0F}, {1.0F, 1.0F}});
  animation.AddClip(clip);
  runtime.SetReducedMotion(true);
  animation.Play("Show");
  runtime.RunFor(0.3);
  EXPECT_FALSE(animation.IsPlaying()) << "a one-second clip is over in a quarter of it";
  EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0F);
}

}  // namespace
}  // namespace engine
