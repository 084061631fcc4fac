// The question popup, the loading popup and the side drawer, built from their real templates and
// driven by taps and the back key.
#include <functional>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/object_ref.h"
#include "engine/testing/input_driver.h"
#include "navigation/loading_pop_up.h"
#include "navigation/permission_pop_up.h"
#include "navigation/side_menu.h"
#include "navigation/side_menu_template.h"
#include "shell_scene.h"

namespace navigation::testing {
namespace {

using engine::testing::PressBack;
using engine::testing::TapAt;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A point on the popup's shade, away from its card.
constexpr engine::Vec2 kOnTheShade{70.0F, 100.0F};
// Longer than any close animation of the shell.
constexpr double kAfterClose = 0.5;

class PermissionPopUpTest : public ShellScene {
 public:
  // Includes Launch, so a test calls it once. To show the popup again, a test goes through the
  // screen member, which is null until this has run.
  PermissionPopUp& OpenPopUp() {
    Launch();
    screen = &Open<ScreenA>(a);
    return screen->OpenMenuOfType<PermissionPopUp>(permissionPopUp);
  }
  ScreenA* screen = nullptr;
};

// The texts are given as keys and appear translated. The popup leaves the screen under it visible,
// and a tap runs only the action of the button that was hit.
TEST_F(PermissionPopUpTest, ShowsTheTranslatedQuestionAndButtonsOverTheScreenThatAsked) {
  int skips = 0;
  int accepts = 0;
  auto& popUp = OpenPopUp();
  popUp.ShowTwoButtonsPopUp("QUESTION_LOCATION_PERMISSION", "SKIP", "ACCEPT", [&] { ++skips; }, [&] { ++accepts; },
                            false);
  EXPECT_EQ(popUp.description->GetText(), "We need your position.");
  EXPECT_EQ(popUp.leftButtonText->GetText(), "Skip");
  EXPECT_EQ(popUp.rightButtonText->GetText(), "Accept");
  EXPECT_TRUE(Visible(*screen));

  Tap("RightButton");
  EXPECT_EQ(accepts, 1);
  EXPECT_EQ(skips, 0);
  // The action runs with the tap itself, but the popup goes away only after its close animation.
  runtime.RunFor(kAfterClose);
  EXPECT_FALSE(Visible(popUp));
  EXPECT_EQ(manager->GetCurrentShowingMenu(), screen);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(PermissionPopUpTest, ShowWithoutButtonsHidesBoth) {
  auto& popUp = OpenPopUp();
  // Turns both buttons on first, so that the checks prove Show hides them and not that they were
  // never shown.
  popUp.ShowTwoButtons("SKIP", "ACCEPT", {});
  popUp.Show("QUESTION_LOCATION_PERMISSION", true);
  EXPECT_FALSE(IsShown("LeftButton"));
  EXPECT_FALSE(IsShown("RightButton"));
  EXPECT_TRUE(IsShown("Description"));
}

// One combination of how the popup was shown and which way the user tries to leave it.
struct BackClosesCase {
  std::string name;
  bool backCloses;
  bool byBackKey;  // otherwise a tap on the shade
  friend void PrintTo(const BackClosesCase& c, std::ostream* os) { *os << c.name; }
};

// The interface is added to the existing fixture, so the cases can use OpenPopUp and screen.
class PopUpBackClosesTest : public PermissionPopUpTest, public ::testing::WithParamInterface<BackClosesCase> {};

TEST_P(PopUpBackClosesTest, TheBackKeyAndTheShadeCloseOnlyWhenAsked) {
  auto& popUp = OpenPopUp();
  popUp.Show("QUESTION_LOCATION_PERMISSION", GetParam().backCloses);
  if (GetParam().byBackKey) {
    PressBack(runtime);
  } else {
    TapAt(runtime, kOnTheShade);
  }
  runtime.RunFor(kAfterClose);
  // The popup must be gone exactly when backCloses was true, whichever way was used.
  EXPECT_EQ(Visible(popUp), !GetParam().backCloses);
  EXPECT_TRUE(Visible(*screen));
  // The back key must stop at the popup even when it is ignored there, and never reach the screen
  // underneath.
  EXPECT_EQ(screen->backs, 0);
}

// All four combinations of the two flags, so neither way of leaving can follow a rule of its own.
INSTANTIATE_TEST_SUITE_P(Cases, PopUpBackClosesTest,
                         ::testing::Values(BackClosesCase{"BackIgnored", false, true},
                                           BackClosesCase{"ShadeIgnored", false, false},
                                           BackClosesCase{"BackCloses", true, true},
                                           BackClosesCase{"ShadeCloses", true, false}),
                         [](const auto& info) { return info.param.name; });

// A popup reused for a second question runs only the answers given for that question.
TEST_F(PermissionPopUpTest, AReusedPopUpRunsOnlyTheActionsOfItsLatestShowing) {
  // Shared by both showings. If the first left action were still attached, the last tap would
  // record "first" as well as "second".
  std::vector<std::string> ran;
  auto& popUp = OpenPopUp();
  popUp.ShowTwoButtonsPopUp("QUESTION_LOCATION_PERMISSION", "SKIP", "ACCEPT", [&] { ran.push_back("first"); }, {},
                            false);
  // The right button has no action in this showing, yet it still closes the popup.
  Tap("RightButton");
  runtime.RunFor(kAfterClose);
  ASSERT_FALSE(Visible(popUp));

  auto& again = screen->OpenMenuOfType<PermissionPopUp>(permissionPopUp);
  // The rest of the test has a meaning only if the same instance is used again.
  ASSERT_EQ(&again, &popUp);
  again.ShowTwoButtonsPopUp("QUESTION_LOCATION_PERMISSION", "SKIP", "ACCEPT", [&] { ran.push_back("second"); }, {},
                            false);
  runtime.RunFor(kAfterClose);
  Tap("LeftButton");
  EXPECT_THAT(ran, ElementsAre("second"));
}

TEST_F(PermissionPopUpTest, ASecondTapWhileThePopUpFadesOutDoesNothing) {
  int skips = 0;
  auto& popUp = OpenPopUp();
  popUp.ShowTwoButtonsPopUp("QUESTION_LOCATION_PERMISSION", "SKIP", "ACCEPT", [&] { ++skips; }, {}, false);
  // The node is looked up once, before the first tap starts the close, so both taps go to the same
  // button.
  engine::Node& skip = Shown("LeftButton");
  engine::testing::TapNode(runtime, skip);
  engine::testing::TapNode(runtime, skip);
  EXPECT_EQ(skips, 1);
}

// Close drops the pending timed close, so the popup shown again stays.
TEST_F(PermissionPopUpTest, CloseCancelsThePendingTimedClose) {
  auto& popUp = OpenPopUp();
  popUp.Show("QUESTION_LOCATION_PERMISSION", false);
  // Due 2 s from here. The popup is closed by hand at 0.5 s and shown again at 1.0 s, and the test
  // then runs to 3.0 s. If the timed close survived, it would hit the second showing at 2.0 s.
  popUp.Invoke("Close", 2.0, [&popUp] { popUp.Close(); });
  runtime.RunFor(0.5);
  popUp.Close();
  runtime.RunFor(kAfterClose);
  ASSERT_FALSE(Visible(popUp));

  screen->OpenMenuOfType<PermissionPopUp>(permissionPopUp).Show("QUESTION_LOCATION_PERMISSION", false);
  runtime.RunFor(2.0);
  EXPECT_TRUE(Visible(popUp));
}

// --- Loading popup -------------------------------------------------------------------------------

class LoadingPopUpTest : public ShellScene {};

// A is given a button that fills the whole screen, so a tap that gets past the popup anywhere
// would be counted in presses.
TEST_F(LoadingPopUpTest, NeitherTheBackKeyNorTapsGetPastIt) {
  int presses = 0;
  a.Constructor(MenuTemplate::Of<ScreenA>("A", kScreenOrder, [&presses](engine::Node& root, ScreenA&) {
    root.Stretch();
    engine::Node& under = root.CreateChild("Under");
    under.Stretch();
    under.AddComponent<engine::Image>();
    under.AddComponent<engine::Button>().onClick.AddListener([&presses] { ++presses; });
  }));
  Launch();
  auto& screenA = Open<ScreenA>(a);
  Open<LoadingPopUp>(loadingPopUp);
  runtime.RunFor(0.5);
  EXPECT_TRUE(IsShown("Text"));
  EXPECT_EQ(Shown("Text").GetComponent<engine::Text>()->GetText(), "Loading...");

  // Three ways to get past it: the back key, a tap in the middle and a tap on the shade. The
  // second that follows leaves time for a close that should not come.
  PressBack(runtime);
  TapAt(runtime, {540.0F, 960.0F});
  TapAt(runtime, kOnTheShade);
  runtime.RunFor(1.0);
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(screenA.backs, 0);
  EXPECT_TRUE(IsShown("LoadingPopUp"));
  EXPECT_THAT(Errors(), IsEmpty());
}

// --- Side drawer ---------------------------------------------------------------------------------

class SideMenuTest : public ShellScene {
 public:
  SideMenuTest() {
    a.Constructor(MenuTemplate::Of<ScreenA>("A", kScreenOrder, [this](engine::Node& root, ScreenA& screenA) {
      root.Stretch();
      // This template does not come from the fixture's ScreenTemplate helper, so the destroy
      // record has to be connected here.
      screenA.destroyed = &destroyed;
      AddSideMenuButton(root, screenA, sideMenu);
    }));
  }
};

// The drawer lies over A without hiding it, as the third entry after Start and A. Opening it again
// must leave both the stack's size and the current menu unchanged.
TEST_F(SideMenuTest, TheButtonOpensTheDrawerOnceAndItsShadeClosesIt) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  engine::Node& opener = Shown("SideMenuButton");
  engine::testing::TapNode(runtime, opener);
  auto* drawer = dynamic_cast<SideMenu*>(manager->GetCurrentShowingMenu());
  ASSERT_NE(drawer, nullptr);
  EXPECT_TRUE(Visible(screenA));

  // The drawer covers the button; pressed from code it leaves the open drawer alone.
  opener.GetComponent<SideMenuButton>()->OpenSideMenu();
  EXPECT_EQ(manager->MenuStack().size(), 3U);
  EXPECT_EQ(manager->GetCurrentShowingMenu(), drawer);

  // A point near the right edge, beside the drawer's panel, so the tap lands on the shade.
  TapAt(runtime, {1000.0F, 960.0F});
  runtime.RunFor(kAfterClose);
  EXPECT_FALSE(Visible(*drawer));
  EXPECT_EQ(manager->GetCurrentShowingMenu(), &screenA);
}

// Logging out opens a screen that resets the stack, so Start, A and the drawer all go and the
// index returns to 0.
TEST_F(SideMenuTest, LogoutLeavesOnlyTheLoginScreen) {
  Launch();
  Open<ScreenA>(a);
  Tap("SideMenuButton");
  Tap("LogoutButton");
  Frame();
  ASSERT_EQ(manager->MenuStack().size(), 1U);
  EXPECT_NE(dynamic_cast<ResetScreen*>(manager->MenuStack().front()), nullptr);
  EXPECT_EQ(manager->CurrentShowingMenu(), 0);
  // The drawer is missing here because only the TestScreen classes write to this record.
  EXPECT_THAT(destroyed, ElementsAre("Start", "A"));
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace navigation::testing
