// The back key and the quit window on the bottom screen, and the toast that shows it.
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/object_ref.h"
#include "engine/testing/input_driver.h"
#include "menu_scene.h"
#include "navigation/toast_template.h"

namespace navigation::testing {
namespace {

using engine::testing::PressBack;
using engine::testing::TapAt;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the menu scene through back key presses, taps and measured stretches of time, and checks
// when the manager opens, keeps, reuses or destroys its toast. Each test first launches the scene
// so that a bottom screen exists, then reads the manager's stack and its quit flag next to the
// recorded Android calls. The stack and the shown menu are separate facts here: a closed toast
// stays in the stack, hidden, while the index of the shown menu goes back to 0. The last tests
// cover the width cap and the layout of the app's own toast template.
constexpr const char* kQuitMessage = "Press back again to exit";

class QuitWindowTest : public MenuScene {
 public:
  // Null whenever the shown menu is not a toast, so it also answers whether one is up. A closed
  // toast is no longer reachable this way; tests that look at one after its close keep the pointer
  // from before.
  ToastPopUp* Toast() const { return dynamic_cast<ToastPopUp*>(manager->GetCurrentShowingMenu()); }
};

// The window and the toast end at different moments. At 3.9 s both are still on, at 4.05 s the
// quit flag is already off, and only by 4.55 s must the toast itself be hidden, which leaves time
// for its closing.
TEST_F(QuitWindowTest, BackOnTheBottomScreenShowsTheQuitToastForFourSeconds) {
  Launch();
  PressBack(runtime);
  ToastPopUp* toastMenu = Toast();
  ASSERT_NE(toastMenu, nullptr);
  EXPECT_EQ(toastMenu->GetMessage(), kQuitMessage);
  // Screen y grows downwards, so the lower edge of the toast lies 240 units above the bottom of
  // the screen.
  EXPECT_FLOAT_EQ(toastMenu->GetNode().WorldRect().Bottom(), runtime.ScreenSize().y - 240.0F);
  EXPECT_TRUE(manager->PressAgainToQuit());
  EXPECT_TRUE(Visible(Bottom<StartScreen>()));
  // On the bottom screen the manager handles the key itself: the screen's own back handler must
  // not run.
  EXPECT_EQ(Bottom<StartScreen>().backs, 0);

  runtime.RunFor(3.9);
  EXPECT_TRUE(Visible(*toastMenu));
  EXPECT_TRUE(manager->PressAgainToQuit());
  runtime.RunFor(0.15);
  EXPECT_FALSE(manager->PressAgainToQuit());
  runtime.RunFor(0.5);
  EXPECT_FALSE(Visible(*toastMenu));
  EXPECT_EQ(manager->CurrentShowingMenu(), 0);
  // The hidden toast still counts: the start screen and the toast make two entries, although entry
  // 0 is the one shown.
  EXPECT_EQ(manager->MenuStack().size(), 2U);
  EXPECT_EQ(android.CountOf("MoveTaskToBack"), 0);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(QuitWindowTest, ASecondPressInsideTheWindowSendsTheAppToTheBackgroundAndClosesTheToast) {
  Launch();
  PressBack(runtime);
  ToastPopUp* toastMenu = Toast();
  ASSERT_NE(toastMenu, nullptr);
  runtime.RunFor(1.0);
  PressBack(runtime);
  EXPECT_EQ(android.CountOf("MoveTaskToBack"), 1);
  EXPECT_FALSE(manager->PressAgainToQuit());

  runtime.RunFor(0.6);
  EXPECT_FALSE(Visible(*toastMenu));
  EXPECT_EQ(manager->CurrentShowingMenu(), 0);
  EXPECT_EQ(manager->MenuStack().size(), 2U);
  EXPECT_TRUE(Visible(Bottom<StartScreen>()));
  using Call = engine::testing::RecordingAndroidOperations::Call;
  // Compares the whole record, so a second call or a different Android call during the closing
  // would fail too.
  EXPECT_THAT(android.Calls(), ElementsAre(Call{"MoveTaskToBack", ""}));
  EXPECT_THAT(Errors(), IsEmpty());
}

// Five seconds outlast both the four-second window and the closing, so the next press starts a new
// window instead of quitting. Getting the same pointer back, with the stack still at two entries,
// shows that the hidden toast is reused and no second one is made.
TEST_F(QuitWindowTest, APressAfterTheToastHasGoneShowsTheSameToastAgain) {
  Launch();
  PressBack(runtime);
  ToastPopUp* first = Toast();
  runtime.RunFor(5.0);
  ASSERT_FALSE(Visible(*first));

  PressBack(runtime);
  EXPECT_EQ(Toast(), first);
  EXPECT_TRUE(Visible(*first));
  EXPECT_TRUE(manager->PressAgainToQuit());
  EXPECT_EQ(manager->MenuStack().size(), 2U);
  EXPECT_EQ(android.CountOf("MoveTaskToBack"), 0);
}

// The timer of a toast closed early by the back key does not cut its next showing short.
TEST_F(QuitWindowTest, AToastShownAgainStaysItsFullTime) {
  // Counted from the first press, the toast closes at 1 s and opens again at 2 s. A timer left
  // from the first showing would fire at 4 s, only 2 s into the second. The checks fall at 3.9 s
  // and 4.6 s of the second showing, so such a timer would be caught by the first of them.
  Launch();
  PressBack(runtime);
  runtime.RunFor(1.0);
  PressBack(runtime);
  runtime.RunFor(1.0);
  PressBack(runtime);
  ToastPopUp* again = Toast();
  ASSERT_NE(again, nullptr);

  runtime.RunFor(3.9);
  EXPECT_TRUE(Visible(*again));
  EXPECT_TRUE(manager->PressAgainToQuit());
  runtime.RunFor(0.7);
  EXPECT_FALSE(Visible(*again));
}

// The tap ends the quit window at once, while the toast needs a moment more to disappear. After
// the reopening the same tap must leave both the toast and the window as they are; the wait of 1 s
// is longer than the 0.6 s that sufficed for the first close.
TEST_F(QuitWindowTest, ATapAnywhereClosesANewToastButNotAReusedOne) {
  Launch();
  PressBack(runtime);
  ToastPopUp* toastMenu = Toast();
  TapAt(runtime, {100.0F, 100.0F});
  EXPECT_FALSE(manager->PressAgainToQuit());
  runtime.RunFor(0.6);
  EXPECT_FALSE(Visible(*toastMenu));

  PressBack(runtime);
  ASSERT_EQ(Toast(), toastMenu);
  TapAt(runtime, {100.0F, 100.0F});
  runtime.RunFor(1.0);
  EXPECT_TRUE(Visible(*toastMenu));
  EXPECT_TRUE(manager->PressAgainToQuit());
}

// The counterpart of the quit window: with a screen above the bottom, the key reaches that
// screen's handler, whose base version closes it. No toast appears and no window opens.
TEST_F(QuitWindowTest, BackAboveTheBottomRunsTheTopScreensBackHandler) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  PressBack(runtime);
  EXPECT_EQ(screenA.backs, 1);
  EXPECT_FALSE(Visible(screenA));
  EXPECT_EQ(manager->CurrentShowingMenu(), 0);
  EXPECT_EQ(Toast(), nullptr);
  EXPECT_FALSE(manager->PressAgainToQuit());
}

TEST_F(QuitWindowTest, AScreenThatResetsTheStackIsTheBottomAndItsBackKeyOpensTheQuitWindow) {
  Launch();
  Open<ScreenA>(a);
  auto& bottom = Open<ResetScreen>(reset);
  EXPECT_EQ(manager->CurrentShowingMenu(), 0);

  PressBack(runtime);
  EXPECT_EQ(bottom.backs, 0);
  ASSERT_NE(Toast(), nullptr);
  EXPECT_EQ(Toast()->GetMessage(), kQuitMessage);
  // The exact list shows that the start screen and the screen opened after it have both left the
  // stack.
  EXPECT_THAT(manager->MenuStack(), ElementsAre(&bottom, Toast()));
}

// Opens the second toast without running a frame in between, so the destruction has to happen
// inside the opening itself and not at the end of a frame.
TEST_F(QuitWindowTest, ANewToastDestroysTheOlderOneAtOnce) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  auto& older = screenA.OpenMenuOfType<ToastPopUp>(toast);
  older.ShowMessage("first", 100.0F, 4.0F, {});
  // Taken while the older toast is alive; after the next opening the plain reference must not be
  // used, and only the weak one can tell that the object is gone.
  const engine::WeakRef<ToastPopUp> olderRef = engine::MakeRef(&older);

  auto& newer = dynamic_cast<ToastPopUp&>(manager->OpenMenu(toast));
  newer.ShowMessage("second", 100.0F, 4.0F, {});
  EXPECT_FALSE(olderRef);
  EXPECT_EQ(ToastPopUp::lastToastMessage.Get(), &newer);
  EXPECT_THAT(manager->MenuStack(), ElementsAre(&Bottom<StartScreen>(), &screenA, &newer));
  EXPECT_TRUE(Visible(screenA));
  runtime.RunFor(0.1);
  EXPECT_THAT(Errors(), IsEmpty());
}

// A toast over a second screen (the dock page's "Copied"), a tap that starts its close, then back
// to the bottom screen and back again there: the quit toast replaces the closed one without an
// error, since a screen kept above the one shown is not held to the rules of the shown stack.
TEST_F(QuitWindowTest, TheQuitToastReplacesAClosedToastWithoutAnError) {
  Launch();
  auto& screenA = Open<ScreenA>(a);
  auto& shown = screenA.OpenMenuOfType<ToastPopUp>(toast);
  shown.ShowMessage("Copied", 100.0F, 2.0F, {});
  const engine::WeakRef<ToastPopUp> shownRef = engine::MakeRef(&shown);
  TapAt(runtime, {10.0F, 10.0F});
  PressBack(runtime);
  // Short enough that the closing started by the tap may still be under way when the second back
  // key arrives on the bottom screen.
  runtime.RunFor(0.2);
  PressBack(runtime);
  runtime.RunFor(0.5);
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_FALSE(shownRef);
  ASSERT_NE(Toast(), nullptr);
  EXPECT_EQ(Toast()->GetMessage(), kQuitMessage);
  EXPECT_THAT(manager->MenuStack(), ElementsAre(&Bottom<StartScreen>(), Toast()));
  EXPECT_TRUE(Visible(Bottom<StartScreen>()));
  // Outlasts the 2 s of the replaced toast and the 4 s of the quit toast, so an error from either
  // timer would be logged by now.
  runtime.RunFor(5.0);
  EXPECT_THAT(Errors(), IsEmpty());
}

struct CapCase {
  std::string name;
  std::string message;
  bool capped;
  // Found by GoogleTest through the argument's namespace; a failure then prints the case's name.
  friend void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }
};

class ToastWidthCapTest : public MenuScene, public ::testing::WithParamInterface<CapCase> {};

TEST_P(ToastWidthCapTest, OnlyMessagesLongerThanTwentyFiveCharactersAreCapped) {
  Launch();
  auto& toastMenu = Bottom<StartScreen>().OpenMenuOfType<ToastPopUp>(toast);
  toastMenu.ShowMessage(GetParam().message, 100.0F, 2.0F, {});
  EXPECT_EQ(toastMenu.maxTextLayout->Enabled(), GetParam().capped);
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The limit counts characters, not bytes: 25 two-byte letters take 50 bytes and still stay
// uncapped. The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Lengths, ToastWidthCapTest,
                         ::testing::Values(CapCase{"TwentyFive", Repeat("x", 25), false},
                                           CapCase{"TwentySix", Repeat("x", 26), true},
                                           CapCase{"TwentyFiveTwoByte", Repeat("\xC3\xA9", 25), false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(QuitWindowTest, TheAppToastShowsTheQuitMessageCentredAboveTheBottom) {
  // Replaces the scene's simplified template with the app's own, and has to come before the first
  // toast is opened from this linker.
  toast.Constructor(ToastTemplate(toast));
  Launch();
  PressBack(runtime);
  ASSERT_NE(Toast(), nullptr);
  const engine::Rect box = Toast()->GetNode().WorldRect();
  EXPECT_FLOAT_EQ(box.Bottom(), runtime.ScreenSize().y - 240.0F);
  EXPECT_FLOAT_EQ(box.Center().x, runtime.ScreenSize().x / 2.0F);
  EXPECT_GT(box.width, 0.0F);
  EXPECT_GT(box.height, 0.0F);
  const engine::Node* label = engine::testing::FindVisibleNode(runtime, "Message");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), kQuitMessage);
  EXPECT_TRUE(label->WorldRect().x >= box.x && label->WorldRect().Right() <= box.Right());
}

}  // namespace
}  // namespace navigation::testing
