// Taps routed to the top-most interactable button, drags, the wheel and typing.
#include <gtest/gtest.h>

#include "engine/event_system.h"
#include "engine/runtime.h"
#include "engine/testing/input_driver.h"
#include "engine/widgets.h"

namespace engine {
namespace {

struct Input : ::testing::Test {
  // Screen size in units; the positions in the tests below are relative to it, with y growing
  // downwards.
  Runtime runtime{{400, 800}};

  // Gives the layer a canvas of its own, so that its sort order, and not its place in the tree,
  // can decide which layer gets a touch.
  Node& Layer(const std::string& name, int order) {
    Node& node = runtime.Root().CreateChild(name);
    node.Stretch();
    node.AddComponent<Canvas>().SetSortOrder(order);
    return node;
  }
  // A 400 x 200 view over 1000-high content, without glide.
  ScrollView& VerticalScrollView() {
    Node& view = Layer("layer", 0).CreateChild("view");
    view.PlaceAt({0, 0}, {0, 0}, {0, 0}, {400, 200});
    view.AddComponent<Image>();
    Node& content = view.CreateChild("content");
    content.PlaceAt({0, 0}, {0, 0}, {0, 0}, {400, 1000});
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.content = &content;
    // With glide the content would move on after the release, and the exact positions expected
    // below would not hold.
    scroll.inertia = false;
    return scroll;
  }
  // A full-screen button on the layer that counts its taps.
  Button& CountingButton(Node& layer, int& taps, Rect rect = {0, 0, 400, 800}) {
    Node& node = layer.CreateChild(layer.Name() + " button");
    node.PlaceAt({0, 0}, {0, 0}, {rect.x, rect.y}, {rect.width, rect.height});
    node.AddComponent<Image>();
    auto& button = node.AddComponent<Button>();
    // The listener keeps a reference to the caller's counter, so no tap may be sent once that
    // counter is out of scope.
    button.onClick.AddListener([&taps] { ++taps; });
    return button;
  }
};

TEST_F(Input, ATapGoesToTheButtonOnTheHighestCanvasWhateverTheTreeOrder) {
  int top = 0;
  int bottom = 0;
  // The high layer is created first on purpose: if the later sibling won, the low button would get
  // the tap.
  Node& high = Layer("high", 5);
  Node& low = Layer("low", 1);
  CountingButton(high, top);
  CountingButton(low, bottom);
  testing::TapAt(runtime, {200, 400});
  EXPECT_EQ(top, 1);
  EXPECT_EQ(bottom, 0);
}

TEST_F(Input, CanvasGroupsDecideWhetherTouchesStopOrPassThrough) {
  int top = 0;
  int bottom = 0;
  Node& high = Layer("high", 5);
  CountingButton(high, top);
  CountingButton(Layer("low", 1), bottom);
  auto& group = high.AddComponent<CanvasGroup>();

  group.interactable = false;  // still blocks, but its button does not react
  testing::TapAt(runtime, {200, 400});
  // Zero on both counters shows that the high layer swallowed the tap instead of handing it down.
  EXPECT_EQ(top + bottom, 0);

  // The group is still not interactable here, so this step shows that blocking is a separate
  // switch.
  group.blocksRaycasts = false;  // touches pass through to the layer below
  testing::TapAt(runtime, {200, 400});
  EXPECT_EQ(top, 0);
  EXPECT_EQ(bottom, 1);
}

TEST_F(Input, ATapOnALabelReachesItsButtonAndMasksClipTouches) {
  int taps = 0;
  Node& layer = Layer("layer", 0);
  Node& viewport = layer.CreateChild("viewport");
  viewport.PlaceAt({0, 0}, {0, 0}, {0, 0}, {400, 100});
  viewport.AddComponent<RectMask>();
  // The button spans y 50 to 150 and the mask y 0 to 100, so just 50 to 100 can be touched: 75
  // hits, 125 misses.
  Button& button = CountingButton(viewport, taps, {0, 50, 400, 100});
  Node& label = button.GetNode().CreateChild("label");
  label.Stretch();
  // Makes the label itself a touch target lying over the button, so the tap has to find its way
  // from the label up to its parent.
  label.AddComponent<Text>().raycastTarget = true;
  testing::TapAt(runtime, {200, 75});
  EXPECT_EQ(taps, 1);
  testing::TapAt(runtime, {200, 125});
  EXPECT_EQ(taps, 1) << "the part of the button outside the mask is not touchable";
}

TEST_F(Input, ADragOverAScrollViewScrollsItAndIsNotATap) {
  int taps = 0;
  ScrollView& scroll = VerticalScrollView();
  Node& content = *scroll.content;
  // The button fills the whole content, so the drag starts on it and must cancel the press that
  // would otherwise count as a tap.
  CountingButton(content, taps, {0, 0, 400, 1000});
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0F);

  testing::Drag(runtime, {200, 180}, {200, 20}, 0.2);
  EXPECT_EQ(taps, 0);
  // The finger moves up 160, and so does the content. The scrollable range is 1000 - 200 = 800,
  // and 1 is the top, which gives 1 - 160 / 800 = 0.8.
  EXPECT_FLOAT_EQ(content.WorldRect().y, -160.0F);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.8F);

  testing::Drag(runtime, {200, 180}, {200, -2000}, 0.2);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0F) << "the content stops at its end";
  testing::WheelAt(runtime, {200, 100}, 1.0F);
  // The content was stopped at 200 - 1000 = -800; one positive wheel notch moves it back down by
  // the sensitivity.
  EXPECT_FLOAT_EQ(content.WorldRect().y, -800.0F + scroll.scrollSensitivity);
}

TEST_F(Input, AReleaseThatCarriesTheLastMoveStillMovesTheContent) {
  Node& content = *VerticalScrollView().content;
  runtime.Input().PointerDown(0, {200, 180});
  runtime.Step(0.016);
  runtime.Input().PointerMove(0, {200, 100});
  runtime.Step(0.016);
  // The release is 40 further than the last move. The total is 180 - 60 = 120; a release whose
  // position was ignored would leave the content at -80.
  runtime.Input().PointerUp(0, {200, 60});
  runtime.Step(0.016);
  EXPECT_FLOAT_EQ(content.WorldRect().y, -120.0F);
}

TEST_F(Input, TypingNotifiesEveryChangeAndSettingTheTextByCodeNotifiesToo) {
  Node& layer = Layer("layer", 0);
  Node& fieldNode = layer.CreateChild("search");
  fieldNode.PlaceAt({0, 0}, {0, 0}, {0, 0}, {400, 40});
  fieldNode.AddComponent<Image>();
  auto& field = fieldNode.AddComponent<InputField>();
  std::vector<std::string> seen;
  field.onValueChanged.AddListener([&](const std::string& text) { seen.push_back(text); });

  // The tap gives the field focus, which the next line checks before any text is typed.
  testing::TapNode(runtime, fieldNode);
  EXPECT_TRUE(field.IsFocused());
  // The second letter takes two bytes in UTF-8, yet it must arrive as one change, and Backspace
  // must remove it whole and leave "C".
  testing::TypeText(runtime, "Cã");
  runtime.Input().Backspace();
  runtime.Step(0.016);
  field.SetText("Funchal");
  // Setting the text it already has is no change, so "Funchal" appears once in the expected list.
  field.SetText("Funchal");
  field.SetTextWithoutNotify("quiet");
  EXPECT_EQ(seen, (std::vector<std::string>{"C", "Cã", "C", "Funchal"}));
  EXPECT_EQ(field.GetText(), "quiet");
}

TEST_F(Input, APressAndReleaseInOneFrameAreSeenOverTwoFrames) {
  // Both events are queued before the first step. The release has to wait for the next frame, so
  // that code looking at the touches once per frame sees Began before Ended; the touch is gone in
  // the third.
  runtime.Input().PointerDown(0, {1, 1});
  runtime.Input().PointerUp(0, {1, 1});
  runtime.Step(0.016);
  ASSERT_EQ(runtime.CurrentInput().TouchCount(), 1);
  EXPECT_EQ(runtime.CurrentInput().touches[0].phase, TouchPhase::Began);
  EXPECT_TRUE(runtime.CurrentInput().primaryPointerDown);
  runtime.Step(0.016);
  EXPECT_EQ(runtime.CurrentInput().touches[0].phase, TouchPhase::Ended);
  runtime.Step(0.016);
  EXPECT_EQ(runtime.CurrentInput().TouchCount(), 0);
}

}  // namespace
}  // namespace engine
