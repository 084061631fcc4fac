// The start-up chain as the app wires it: loading screen, splash screen, the location permission
// and the main screen, with the real templates.
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/testing/doubles/platform_doubles.h"
#include "engine/testing/input_driver.h"
#include "localisation/translate.h"
#include "navigation/menu.h"
#include "navigation/menu_manager.h"
#include "navigation/permission_pop_up.h"
#include "navigation/startup/loading_menu.h"
#include "navigation/startup/loading_menu_template.h"
#include "navigation/startup/splash_screen_menu.h"
#include "navigation/startup/startup_screens.h"
#include "navigation/toast_pop_up.h"
#include "shell_scene.h"

namespace navigation::testing {
namespace {

// The splash screen asks for the location one second after it shows.
constexpr double kSplashAsksAfterSeconds = 1.0;

using engine::testing::PressBack;
using ::testing::IsEmpty;

constexpr const char* kFineLocation = "android.permission.ACCESS_FINE_LOCATION";

// The main screen of these tests: the bottom of the stack once it opens.
class MainScreen : public Menu {};

// Builds the real start-up chain on platform doubles, without the simplified screens of the menu
// scene. The constructor runs no frame, so a test can still choose the platform and the permission
// answers in its body before the chain begins.
class StartupTest : public ::testing::Test {
 public:
  StartupTest() {
    runtime.SetPlatform(doubles.Services());
    engine::Node& interface = runtime.Root().CreateChild("MenuManager");
    interface.Stretch();
    manager = &interface.AddComponent<MenuManager>();
    manager->UICamera = &interface.AddComponent<engine::Camera>();
    // Needs the manager and its camera in place, so it comes last.
    startup.Wire(*manager);
  }

  template <class T>
  [[nodiscard]] T* Top() const {
    // Null when another kind of screen is on top, which lets the tests use it as a question as
    // well as an accessor.
    return dynamic_cast<T*>(manager->GetCurrentShowingMenu());
  }
  // Runs frames until the screen of class T is on top; returns the time it got there, or -1.
  template <class T>
  double RunUntilOnTop(double limitSeconds) {
    // The -1 for a timeout makes a comparison with 0 enough to tell whether the screen came. The
    // time is the runtime's own clock, so the difference of two results is the time between two
    // screens.
    return runtime.RunUntil([this] { return Top<T>() != nullptr; }, limitSeconds) ? runtime.Time() : -1.0;
  }
  [[nodiscard]] std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    for (const auto& entry : log.Entries()) {
      if (entry.level == engine::LogLevel::Error) texts.push_back(entry.text);
    }
    return texts;
  }

  // Members are destroyed in reverse order: the runtime with its screens goes first, while the
  // linkers, the translation table and the doubles still exist, and the log goes last.
  engine::LogCapture log;
  engine::testing::PlatformDoubles doubles;
  std::unique_ptr<localisation::Translate> translate = MakeShellTranslate();
  // The reset flag is set by the template when it builds the screen. It is what empties the stack
  // of the loading and splash screens, so the main screen ends up as entry 0 of one.
  MenuLinker mainMenu{"MainMenu", MenuTemplate::Of<MainScreen>("MainMenu", 0, [](engine::Node& root, MainScreen& main) {
                        root.Stretch();
                        main.resetMenuStackOnStart = true;
                      })};
  // Built from the main screen's linker, which therefore has to be declared before it.
  StartupScreens startup{mainMenu};
  engine::Runtime runtime;
  MenuManager* manager = nullptr;
};

// Measures both delays on the runtime's clock with a tolerance of 0.05 s for the frame in which a
// screen changes. The loading screen is hidden but still in the stack under the splash screen; the
// main screen then leaves a single entry.
TEST_F(StartupTest, OnTheDesktopLoadingThenSplashThenOneSecondLaterTheMainScreen) {
  runtime.Step(runtime.FrameTime());
  ASSERT_NE(Top<LoadingMenu>(), nullptr);
  EXPECT_NE(Top<LoadingMenu>()->initLoad, nullptr);

  const double splashAt = RunUntilOnTop<SplashScreenMenu>(3.0);
  EXPECT_NEAR(splashAt, kLoadingSeconds, 0.05);
  EXPECT_FALSE(manager->MenuStack().front()->GetNode().ActiveSelf());

  const double mainAt = RunUntilOnTop<MainScreen>(3.0);
  EXPECT_NEAR(mainAt - splashAt, kSplashAsksAfterSeconds, 0.05);
  EXPECT_EQ(manager->MenuStack().size(), 1U);
  EXPECT_EQ(manager->CurrentShowingMenu(), 0);
  // On a desktop the permission step passes without a single Android call.
  EXPECT_THAT(doubles.android.Calls(), IsEmpty());
  EXPECT_THAT(Errors(), IsEmpty());
}

// The key must neither close the splash screen nor open the quit window. The main screen still has
// to arrive within 1.1 s, so the press does not start the one-second wait over either.
TEST_F(StartupTest, TheBackKeyIsIgnoredOnTheSplashScreen) {
  ASSERT_GT(RunUntilOnTop<SplashScreenMenu>(3.0), 0.0);
  PressBack(runtime);
  EXPECT_NE(Top<SplashScreenMenu>(), nullptr);
  EXPECT_FALSE(manager->PressAgainToQuit());
  EXPECT_GT(RunUntilOnTop<MainScreen>(1.1), 0.0);
}

// Shows that the wired chain leaves a main screen that counts as the bottom: the first press opens
// the window, the second sends the app to the background.
TEST_F(StartupTest, BackOnTheMainScreenOpensTheQuitWindow) {
  ASSERT_GT(RunUntilOnTop<MainScreen>(4.0), 0.0);
  PressBack(runtime);
  auto* toast = Top<ToastPopUp>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->GetMessage(), "Press back again to exit");
  EXPECT_TRUE(manager->PressAgainToQuit());
  PressBack(runtime);
  EXPECT_EQ(doubles.android.CountOf("MoveTaskToBack"), 1);
}

// The platform and the grant are set before the first frame. With the permission already there the
// delay is the same as on a desktop, and no request goes out.
TEST_F(StartupTest, OnAndroidWithTheLocationGrantedTheMainScreenFollowsWithoutAsking) {
  doubles.device.platform = engine::RuntimePlatform::Android;
  doubles.android.SetGranted(kFineLocation, true);
  const double splashAt = RunUntilOnTop<SplashScreenMenu>(3.0);
  const double mainAt = RunUntilOnTop<MainScreen>(3.0);
  EXPECT_NEAR(mainAt - splashAt, kSplashAsksAfterSeconds, 0.05);
  EXPECT_EQ(doubles.android.CountOf("RequestUserPermission"), 0);
}

// The refusal comes from the double, so the chain runs from the request to the question by itself.
// The stack then holds the loading screen, the splash screen and the question, in that order,
// which is why entry 1 is the one checked below.
TEST_F(StartupTest, OnAndroidARefusalShowsTheQuestionAndSkipOpensTheMainScreen) {
  doubles.device.platform = engine::RuntimePlatform::Android;
  doubles.android.SetAnswer(kFineLocation, engine::testing::PermissionAnswer::Deny);
  ASSERT_GT(RunUntilOnTop<PermissionPopUp>(5.0), 0.0);
  EXPECT_EQ(doubles.android.CountOf("RequestUserPermission"), 1);
  auto* question = Top<PermissionPopUp>();
  EXPECT_EQ(question->description->GetText(), "We need your position.");
  // The splash screen stays under the question, and the back key leaves the question up.
  EXPECT_TRUE(manager->MenuStack()[1]->GetNode().ActiveSelf());
  PressBack(runtime);
  ASSERT_EQ(Top<PermissionPopUp>(), question);

  runtime.RunFor(0.5);
  engine::Node* skip = engine::testing::FindButtonWithText(runtime, "Skip");
  ASSERT_NE(skip, nullptr);
  engine::testing::TapNode(runtime, *skip);
  // No frame is run by the test between the tap and this check. The single stack entry shows that
  // the question went together with the two screens under it.
  EXPECT_NE(Top<MainScreen>(), nullptr);
  EXPECT_EQ(manager->MenuStack().size(), 1U);
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace navigation::testing
