// The stack of screens: opening, reuse of kept screens, draw orders, hiding and showing, closing,
// destroying by class and the configuration errors.
#include <functional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/testing/input_driver.h"
#include "menu_scene.h"

namespace navigation::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MenuStackTest = MenuScene;

// The first frame runs the manager's start, which creates and shows the screen. The screen's own
// start comes a frame later, so starts goes from 0 to 1 between the two checks.
TEST_F(MenuStackTest, StartAsksForSixtyFramesAndOpensTheStartingScreenBeforeItsFirstFrame) {
  // A rate other than 60 is set first, so the check below proves that the manager changed it.
  runtime.SetTargetFrameRate(30);
  Frame();
  EXPECT_EQ(runtime.TargetFrameRate(), 60);
  ASSERT_EQ(manager->MenuStack().size(), 1U);
  auto& screen = Bottom<StartScreen>();
  EXPECT_EQ(screen.creates, 1);
  EXPECT_EQ(screen.shows, 1);
  EXPECT_EQ(screen.starts, 0);
  EXPECT_EQ(screen.GetMenuManager(), manager);
  EXPECT_EQ(screen.Canvas()->WorldCamera(), camera);
  Frame();
  EXPECT_EQ(screen.starts, 1);
  EXPECT_EQ(manager->CurrentShowingMenu(), 0);
}

// The fixture has already set a starting screen, so it is cleared before the first frame reads it.
TEST_F(MenuStackTest, WithoutStartingScreenTheStartFailsAndOpensNothing) {
  manager->startingScreen = nullptr;
  Launch();
  EXPECT_THAT(Errors(), ElementsAre("No Starting Screen"));
  EXPECT_THAT(manager->MenuStack(), IsEmpty());
}

// Closing does not remove a screen from the stack: it is hidden and the current index moves down,
// from 1 to 0 here. Opening the same class moves the index up again, so creates stays 1 while
// shows reaches 2.
TEST_F(MenuStackTest, OpeningTheClassOfTheKeptScreenDirectlyAboveReusesIt) {
  Launch();
  auto& first = Open<ScreenA>(a);
  const int order = Order(first);
  first.Close();
  EXPECT_FALSE(Visible(first));
  EXPECT_EQ(manager->CurrentShowingMenu(), 0);

  auto& again = Open<ScreenA>(a);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.creates, 1);
  EXPECT_EQ(again.shows, 2);
  EXPECT_EQ(Order(again), order);
  EXPECT_EQ(manager->MenuStack().size(), 2U);
  EXPECT_EQ(manager->CurrentShowingMenu(), 1);
  EXPECT_TRUE(Visible(again));
  EXPECT_FALSE(Visible(Bottom<StartScreen>()));
}

// After both closes the stack is Start, A, B with index 0. C does not match A, the entry directly
// above, so B and A both go and C takes index 1.
TEST_F(MenuStackTest, ANewInstanceDestroysEveryKeptScreenTopmostFirst) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  auto& screenB = Open<ScreenB>(b);
  screenB.Close();
  screenA.Close();

  auto& screenC = Open<ScreenC>(c);
  // The destroy record is read after a frame, so the check does not depend on the hooks running
  // inside OpenMenu.
  Frame();
  EXPECT_THAT(destroyed, ElementsAre("B", "A"));
  ASSERT_EQ(manager->MenuStack().size(), 2U);
  EXPECT_EQ(manager->MenuStack()[1], &screenC);
  EXPECT_EQ(manager->CurrentShowingMenu(), 1);
}

TEST_F(MenuStackTest, OnlyTheKeptScreenDirectlyAboveCanBeReused) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  auto& screenB = Open<ScreenB>(b);
  screenB.Close();
  screenA.Close();

  // B lies above A: asking for B first makes a new B and drops both.
  auto& newB = Open<ScreenB>(b);
  Frame();
  EXPECT_NE(&newB, &screenB);
  EXPECT_THAT(destroyed, ElementsAre("B", "A"));
  EXPECT_EQ(manager->MenuStack().size(), 2U);
}

// Each opening looks one entry up from the current index: from 0 it finds A, from 1 it finds B. In
// this order nothing is destroyed and the index ends at 2.
TEST_F(MenuStackTest, KeptScreensAreReusedInTheOrderTheyLie) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  auto& screenB = Open<ScreenB>(b);
  screenB.Close();
  screenA.Close();

  EXPECT_EQ(&Open<ScreenA>(a), &screenA);
  EXPECT_EQ(&Open<ScreenB>(b), &screenB);
  Frame();
  EXPECT_THAT(destroyed, IsEmpty());
  EXPECT_EQ(manager->CurrentShowingMenu(), 2);
}

// The template order 50 of A and B is not used here: they get 10 + 1 = 11 and 11 + 1 = 12. The
// reset screen becomes the new bottom with its own order 5, so C gets 6.
TEST_F(MenuStackTest, FirstAndResetScreensKeepTheirTemplateOrderOthersStackOnePlusTheLast) {
  Launch();
  EXPECT_EQ(Order(Bottom<StartScreen>()), kStartOrder);
  EXPECT_EQ(Order(Open<ScreenA>(a)), kStartOrder + 1);
  EXPECT_EQ(Order(Open<ScreenB>(b)), kStartOrder + 2);

  auto& resetScreen = Open<ResetScreen>(reset);
  EXPECT_EQ(Order(resetScreen), kResetOrder);
  // The old entries leave the stack during the opening itself; their destroy hooks are checked
  // only after the next frame.
  EXPECT_THAT(manager->MenuStack(), ElementsAre(&resetScreen));
  EXPECT_EQ(manager->CurrentShowingMenu(), 0);
  EXPECT_EQ(Order(Open<ScreenC>(c)), kResetOrder + 1);
  Frame();
  // A reset destroys from the bottom up, the reverse of how kept screens are dropped.
  EXPECT_THAT(destroyed, ElementsAre("Start", "A", "B"));
}

// The overlay hides nothing itself, yet Start stays hidden because A, which lies between them,
// still hides what is under it.
TEST_F(MenuStackTest, AScreenThatDoesNotHideLeavesTheScreensUnderItVisible) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  auto& over = Open<OverlayScreen>(overlay);
  EXPECT_TRUE(Visible(screenA));
  EXPECT_TRUE(Visible(over));
  EXPECT_FALSE(Visible(Bottom<StartScreen>()));

  over.Close();
  EXPECT_FALSE(Visible(over));
  EXPECT_TRUE(Visible(screenA));
  // A was visible all along, so closing the overlay must not run its show hook a second time.
  EXPECT_EQ(screenA.shows, 1);
  EXPECT_FALSE(Visible(Bottom<StartScreen>()));
}

TEST_F(MenuStackTest, ClosingAHidingScreenShowsDownToTheFirstScreenThatHides) {
  Launch();
  // A hides what is under it, B does not, C does.
  auto& screenA = Open<ScreenA>(a);
  auto& screenB = Open<OverlayScreen>(overlay);
  auto& screenC = Open<ScreenC>(c);
  EXPECT_FALSE(Visible(screenA));
  EXPECT_FALSE(Visible(screenB));

  // Closing C walks down the stack: the overlay is shown and lets the walk go on, A is shown and
  // ends it, and Start stays hidden.
  screenC.Close();
  EXPECT_TRUE(Visible(screenB));
  EXPECT_TRUE(Visible(screenA));
  EXPECT_EQ(screenA.shows, 2);
  EXPECT_FALSE(Visible(Bottom<StartScreen>()));
  EXPECT_EQ(manager->GetCurrentShowingMenu(), &screenB);
}

// One way to make the manager raise, with the single message it must log. The name becomes the
// suffix of the test's name, so it must be unique and hold only characters valid there.
struct StackErrorCase {
  std::string name;
  std::function<void(MenuScene&, MenuManager&)> act;
  std::string message;
  // Without this, a failing test would print the raw bytes of the case instead of its name.
  friend void PrintTo(const StackErrorCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture is already a Test, so only the parameter interface is added; deriving from
// TestWithParam would bring in a second Test base.
class StackExceptionsTest : public MenuScene, public ::testing::WithParamInterface<StackErrorCase> {
 public:
  // Runs the case's action as one step of the run time, as a tap or a frame hook would.
  void Act() {
    // An exception from the action ends in Guard and becomes an error in the log, which is where
    // the test looks for it.
    runtime.Guard([this] { GetParam().act(*this, *manager); });
  }
};

TEST_P(StackExceptionsTest, TheStepIsAbandonedWithTheMessageLogged) {
  Launch();
  Act();
  // Exactly one error is expected, so this also shows that Launch logged none.
  EXPECT_THAT(Errors(), ElementsAre(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StackExceptionsTest,
    ::testing::Values(
        StackErrorCase{"OneEntryAtIndexZero",
                       [](MenuScene&, MenuManager& m) { m.MenuStack().front()->Close(); },
                       "Can't close any Menu, because it's the only one left! Use 'ResetStack' as an alternative."},
        StackErrorCase{"EmptyStack",
                       [](MenuScene&, MenuManager& m) {
                         m.ResetStack();
                         // The template is read from the linker, not from the stack, so it is
                         // still there after the reset.
                         m.DestroyMenuInStack(m.startingScreen->Menu(), true);
                       },
                       "Menu Stack is empty"},
        StackErrorCase{"CurrentIsTheFirst",
                       [](MenuScene& scene, MenuManager& m) {
                         // A is closed but kept, so the stack has two entries with the index at 0.
                         // That tells this case from the one with a single entry, which has
                         // another message.
                         m.OpenMenu(scene.a).Close();
                         m.MenuStack().front()->Close();
                       },
                       "Can't close Menu, because it's the first in the stack! Use 'ResetStack' as an alternative."}),
    [](const auto& info) { return info.param.name; });

TEST_F(MenuStackTest, ALinkerWithoutAScreenAndAScreenWithoutACanvasAreReported) {
  Launch();
  MenuLinker empty("EmptyLinker");
  // The template is put together by hand because those made with MenuTemplate::Of give their
  // screens a canvas.
  MenuLinker noCanvas("NoCanvasLinker", MenuTemplate{"NoCanvas", typeid(ScreenA), [](engine::Runtime& rt) {
                                                       auto root = engine::Node::Create(rt, "NoCanvas");
                                                       root->AddComponent<ScreenA>();
                                                       return root;
                                                     }});
  runtime.Guard([&] { manager->OpenMenu(empty); });
  runtime.Guard([&] { manager->OpenMenu(noCanvas); });
  EXPECT_THAT(Errors(), ElementsAre("MenuLinker EmptyLinker doesn't have a Menu", "Menu with no Canvas"));
  // Both openings fail before the stack changes, so only the starting screen is left in it.
  EXPECT_EQ(manager->MenuStack().size(), 1U);
  EXPECT_EQ(engine::testing::FindVisibleNode(runtime, "NoCanvas"), nullptr);
}

// Being in the stack is not enough: A is kept after its close but hidden, and B was never opened,
// so both count as not enabled. Any screen can ask, since the search covers the manager's stack.
TEST_F(MenuStackTest, IsMenuEnabledLooksForAVisibleScreenOfTheClass) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  EXPECT_TRUE(screenA.IsMenuEnabled(a));
  screenA.Close();
  EXPECT_FALSE(Bottom<StartScreen>().IsMenuEnabled(a));
  EXPECT_FALSE(Bottom<StartScreen>().IsMenuEnabled(b));
  // Hidden under a covering screen counts as not enabled as well.
  Open<ScreenA>(a);
  auto& screenB = Open<ScreenB>(b);
  EXPECT_FALSE(screenB.IsMenuEnabled(start));
}

TEST_F(MenuStackTest, CloseWaitsForTheCloseAnimationAndIgnoresASecondClose) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  auto& screenB = Open<ScreenB>(b);
  int animations = 0;
  screenB.onCloseAnimation.AddListener([&] { ++animations; });
  // The times below add up around this length: 0.2 + 0.25 = 0.45 s is still before the end and
  // another 0.1 s is past it.
  screenB.closeAnimationLength = 0.5F;

  screenB.Close();
  EXPECT_EQ(animations, 1);
  EXPECT_TRUE(screenB.CloseAnimationRunning());
  runtime.RunFor(0.2);
  // The repeated close must neither run the listeners again nor restart the wait; a restarted wait
  // would end at 0.7 s and leave B visible at 0.55 s.
  screenB.Close();
  EXPECT_EQ(animations, 1);
  runtime.RunFor(0.25);
  EXPECT_TRUE(Visible(screenB));

  runtime.RunFor(0.1);
  EXPECT_FALSE(Visible(screenB));
  EXPECT_FALSE(screenB.CloseAnimationRunning());
  EXPECT_EQ(manager->GetCurrentShowingMenu(), &screenA);
  EXPECT_TRUE(Visible(screenA));
  // A leftover timer from the second close would now close A as well, so more time is run to rule
  // that out.
  runtime.RunFor(1.0);
  EXPECT_EQ(manager->GetCurrentShowingMenu(), &screenA);
  EXPECT_THAT(Errors(), IsEmpty());
}

// A screen covered while its close animation waits can still be closed once it is uncovered.
TEST_F(MenuStackTest, AScreenCoveredDuringItsCloseCanBeClosedLater) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  // The listener does nothing, but having one makes Close wait; without listeners a screen is
  // hidden at once.
  screenA.onCloseAnimation.AddListener([] {});
  screenA.Close();
  runtime.RunFor(0.1);
  auto& screenB = Open<ScreenB>(b);
  EXPECT_FALSE(Visible(screenA));
  screenB.Close();
  EXPECT_TRUE(Visible(screenA));

  // This call must count as a new close, not as a repeat of the one that was waiting when B
  // covered the screen.
  screenA.Close();
  runtime.RunFor(0.6);
  EXPECT_FALSE(Visible(screenA));
  EXPECT_EQ(manager->CurrentShowingMenu(), 0);
}

// With false as the second argument the screen's close animation is played before it is destroyed.
// A is hidden under B the whole time, so the wait must not depend on A being active: it ends
// between 0.4 and 0.6 s.
TEST_F(MenuStackTest, DelayedDestroyByClassRunsOnTheManagerWhileTheScreenIsHidden) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  int animations = 0;
  screenA.onCloseAnimation.AddListener([&] { ++animations; });
  auto& screenB = Open<ScreenB>(b);
  ASSERT_FALSE(Visible(screenA));

  screenB.DestroyMenuInStack(a, false);
  EXPECT_EQ(animations, 1);
  runtime.RunFor(0.4);
  EXPECT_THAT(destroyed, IsEmpty());
  runtime.RunFor(0.2);
  EXPECT_THAT(destroyed, ElementsAre("A"));
  EXPECT_THAT(manager->MenuStack(), ElementsAre(&Bottom<StartScreen>(), &screenB));
  // Removing A moves B from index 2 to 1, and the current index has to follow it.
  EXPECT_EQ(manager->GetCurrentShowingMenu(), &screenB);
}

// Destroying a kept screen above the current one leaves the current screen and what is shown as
// they were.
TEST_F(MenuStackTest, DestroyingAKeptScreenKeepsTheCurrentScreen) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  Open<ScreenB>(b).Close();

  // With true the screen is removed at once, without a wait.
  screenA.DestroyMenuInStack(b, true);
  EXPECT_EQ(manager->GetCurrentShowingMenu(), &screenA);
  EXPECT_TRUE(Visible(screenA));
  EXPECT_FALSE(Visible(Bottom<StartScreen>()));
  // C must land directly on A. An index wrongly lowered by the removal would put it on Start and
  // lose A.
  auto& screenC = Open<ScreenC>(c);
  EXPECT_THAT(manager->MenuStack(), ElementsAre(&Bottom<StartScreen>(), &screenA, &screenC));
}

TEST_F(MenuStackTest, RedrawRequestRunsTheStartStepAgainOnTheNextShow) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  // The first start has to be over before the redraw is asked for, or the two starts could not be
  // told apart.
  Frame();
  ASSERT_EQ(screenA.starts, 1);
  screenA.RedrawViewOnEnable();
  screenA.Close();
  Open<ScreenA>(a);
  // The second start runs within the opening, with no frame in between, and the request is used up
  // by it.
  EXPECT_EQ(screenA.starts, 2);
  EXPECT_FALSE(screenA.ReDrawView());
}

// The linker decides which screen is opened, and the template argument only states the class the
// caller expects. A mismatch raises an error that names the linker.
TEST_F(MenuStackTest, OpenMenuOfTypeRaisesForAScreenOfAnotherClass) {
  Launch();
  auto& bottom = Bottom<StartScreen>();
  ScreenA& opened = bottom.OpenMenuOfType<ScreenA>(a);
  EXPECT_EQ(&opened, manager->GetCurrentShowingMenu());
  runtime.Guard([&] { bottom.OpenMenuOfType<ScreenA>(b); });
  EXPECT_THAT(Errors(), ElementsAre("MenuLinker BLinker opens a Menu of another class"));
}

}  // namespace
}  // namespace navigation::testing
