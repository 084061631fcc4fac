// The transition overlay of a content screen and the screens' own show and hide clips.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/testing/input_driver.h"
#include "navigation/auto_menu_animation.h"
#include "navigation/fix_background.h"
#include "navigation/fix_background_template.h"
#include "navigation/shell_look.h"
#include "shell_scene.h"

namespace navigation::testing {
namespace {

using engine::testing::TapAt;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr engine::Vec2 kMiddle{540.0F, 960.0F};

// Screen A fills the screen with a button and carries the overlay over it.
class FixBackgroundTest : public ShellScene {
 public:
  // Replaces the linker's template before any screen is opened. The overlay pointer is set when
  // the template is built, so it stays null until a test opens A.
  FixBackgroundTest() {
    a.Constructor(MenuTemplate::Of<ScreenA>("A", kScreenOrder, [this](engine::Node& root, ScreenA&) {
      root.Stretch();
      engine::Node& under = root.CreateChild("Under");
      under.Stretch();
      under.AddComponent<engine::Image>();
      under.AddComponent<engine::Button>().onClick.AddListener([this] { ++presses; });
      overlay = &AddFixBackground(root);
    }));
  }
  // Valid only after A has been opened, as the overlay does not exist before.
  [[nodiscard]] float CoverAlpha() const { return overlay->canvasGroup->alpha; }

  FixBackground* overlay = nullptr;
  int presses = 0;
};

// The button under the cover counts the taps that get through: none while the alpha is 1, and one
// after the hide clip has ended.
TEST_F(FixBackgroundTest, TheScreenOpensCoveredAndHideUncoversItAndLetsTapsThrough) {
  Launch();
  Open<ScreenA>(a);
  EXPECT_FLOAT_EQ(CoverAlpha(), 1.0F);
  TapAt(runtime, kMiddle);
  EXPECT_EQ(presses, 0);

  overlay->Hide();
  // Half the clip's length catches the fade midway; the full length that follows runs well past
  // its end.
  runtime.RunFor(kFixBackgroundSeconds / 2.0);
  EXPECT_GT(CoverAlpha(), 0.0F);
  EXPECT_LT(CoverAlpha(), 1.0F);
  runtime.RunFor(kFixBackgroundSeconds);
  EXPECT_FLOAT_EQ(CoverAlpha(), 0.0F);
  TapAt(runtime, kMiddle);
  EXPECT_EQ(presses, 1);
}

TEST_F(FixBackgroundTest, TheNextStepRunsOnlyWhenTheShowClipHasCoveredTheScreen) {
  Launch();
  Open<ScreenA>(a);
  overlay->Hide();
  runtime.RunFor(0.5);

  // No real alpha is negative, so -1 means that the step has not run yet.
  float alphaAtStep = -1.0F;
  overlay->Show([&] {
    alphaAtStep = CoverAlpha();
    manager->OpenMenu(b);
  });
  // Covering blocks touches from its first frame.
  TapAt(runtime, kMiddle);
  EXPECT_EQ(presses, 0);
  // Stops 0.1 s short of the clip's end: the stack still holds only Start and A. The remaining 0.1
  // s completes the clip and the step adds B as the third entry.
  runtime.RunFor(kFixBackgroundSeconds - 0.1);
  EXPECT_EQ(manager->MenuStack().size(), 2U);
  EXPECT_FLOAT_EQ(alphaAtStep, -1.0F);

  runtime.RunFor(0.1);
  ASSERT_EQ(manager->MenuStack().size(), 3U);
  EXPECT_NE(dynamic_cast<ScreenB*>(manager->GetCurrentShowingMenu()), nullptr);
  EXPECT_FLOAT_EQ(alphaAtStep, 1.0F);
  EXPECT_THAT(Errors(), IsEmpty());
}

// The cover was at 0 before B came over A. Being shown again sets it back to 1, and time alone
// does not remove it, so a screen has to call Hide after each showing.
TEST_F(FixBackgroundTest, AScreenShownAgainIsCoveredUntilItHides) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  overlay->Hide();
  runtime.RunFor(0.5);
  Open<ScreenB>(b).Close();
  runtime.RunFor(0.5);
  ASSERT_TRUE(Visible(screenA));
  EXPECT_FLOAT_EQ(CoverAlpha(), 1.0F);
  TapAt(runtime, kMiddle);
  EXPECT_EQ(presses, 0);
}

// --- AutoMenuAnimation ---------------------------------------------------------------------------

class AutoMenuAnimationTest : public ShellScene {
 public:
  // The menu's node must carry a CanvasGroup, since the result of the lookup is used unchecked.
  [[nodiscard]] static float Alpha(const Menu& menu) {
    return menu.GetNode().GetComponent<engine::CanvasGroup>()->alpha;
  }
};

// The animation component is added without a player for its clips. Opening then raises an error
// naming the node, and the screen does not enter the stack.
TEST_F(AutoMenuAnimationTest, WithoutAClipPlayerTheScreenFailsToOpen) {
  b.Constructor(MenuTemplate::Of<ScreenB>("Faded", kScreenOrder, [](engine::Node& root, ScreenB&) {
    root.Stretch();
    root.AddComponent<AutoMenuAnimation>();
  }));
  Launch();
  runtime.Guard([this] { manager->OpenMenu(b); });
  EXPECT_THAT(Errors(), ElementsAre("Animation not assigned to the AutoMenuAnimation of Faded"));
  EXPECT_EQ(manager->MenuStack().size(), 1U);
}

TEST_F(AutoMenuAnimationTest, FadesInWhenShownAndOutBeforeTheCloseEnds) {
  b.Constructor(MenuTemplate::Of<ScreenB>("Faded", kScreenOrder, [](engine::Node& root, ScreenB& screen) {
    root.Stretch();
    look::AddFadeAnimation(root, screen);
  }));
  Launch();
  auto& screenB = Open<ScreenB>(b);
  // The alpha is already 0 before any frame has run, so the screen never flashes up at full
  // strength.
  EXPECT_FLOAT_EQ(Alpha(screenB), 0.0F);
  runtime.RunFor(look::kFadeSeconds + 0.05);
  EXPECT_FLOAT_EQ(Alpha(screenB), 1.0F);

  screenB.Close();
  // Halfway through the fade the screen must still be active, or the clip could not be seen; it is
  // hidden only after the fade has run out.
  runtime.RunFor(look::kFadeSeconds / 2.0);
  EXPECT_TRUE(Visible(screenB));
  EXPECT_LT(Alpha(screenB), 1.0F);
  runtime.RunFor(look::kFadeSeconds);
  EXPECT_FALSE(Visible(screenB));

  // Reused, it fades in again.
  auto& again = Open<ScreenB>(b);
  // The reused instance comes back from a finished fade-out, so the show clip has to start from 0
  // again.
  ASSERT_EQ(&again, &screenB);
  EXPECT_FLOAT_EQ(Alpha(screenB), 0.0F);
  runtime.RunFor(look::kFadeSeconds + 0.05);
  EXPECT_FLOAT_EQ(Alpha(screenB), 1.0F);
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace navigation::testing
