// Runtime permissions on the Android double and off Android: the grant test, the system request,
// the wait, and the explanation popup with its two answers.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/testing/doubles/platform_doubles.h"
#include "engine/testing/input_driver.h"
#include "localisation/translate.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"
#include "navigation/menu_manager.h"
#include "navigation/menu_template.h"
#include "navigation/permission_pop_up.h"
#include "navigation/permission_pop_up_opener.h"
#include "navigation/permission_pop_up_template.h"
#include "services/permissions.h"

using localisation::SystemLanguage;
using localisation::Translate;
using services::PermissionAndroid;
using services::PermitionsAndroid;

namespace {

// A request is tested again one second after it was made.
constexpr double kAskWaitSeconds = 1.0;

using engine::testing::PermissionAnswer;
using Call = engine::testing::RecordingAndroidOperations::Call;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kFineLocation = "android.permission.ACCESS_FINE_LOCATION";
// Must equal the English column of the QUESTION_LOCATION_PERMISSION row in MakeTranslate, since
// the tests compare it with the text the popup shows.
constexpr const char* kLocationQuestion = "We need your position.";

// The screen that asks; its template carries both permission components.
class AskingScreen : public navigation::Menu {
 public:
  // Both pointers are filled by the template function in the fixture when the screen is built.
  // They do not own the components, which belong to the screen's root node.
  PermitionsAndroid* android = nullptr;
  services::PermitionsiOS* iOS = nullptr;
};

// Builds a three-row table in which, of the permission questions, only the location one has a
// text. The labels "Skip" and "Accept" that the tests look for come from its English column, so a
// change to these rows changes what Answer can find.
std::unique_ptr<Translate> MakeTranslate() {
  Translate::Settings settings;
  settings.translationFile =
      "KEYS;Portuguese;English\n"
      "SKIP;Saltar;Skip\n"
      "ACCEPT;Aceitar;Accept\n"
      "QUESTION_LOCATION_PERMISSION;Precisamos da sua posição.;We need your position.\n";
  settings.defaultLanguage = SystemLanguage::English;
  settings.appLanguages = {SystemLanguage::Portuguese, SystemLanguage::English};
  return std::make_unique<Translate>(engine::Platform{}, std::move(settings));
}

// Sets up a running menu system whose current menu is the asking screen. Tests call Verify to
// start a request, move time with the runtime, and read the outcome from accepted, denied, the
// recorded Android calls and the current menu.
class PermissionsTest : public ::testing::Test {
 public:
  PermissionsTest() {
    doubles.device.platform = engine::RuntimePlatform::Android;
    runtime.SetPlatform(doubles.Services());
    // Both linkers get their templates before the manager is stepped, because the manager opens
    // the screen through its linker and the opener later reaches the popup through the other one.
    popUp.Constructor(navigation::PermissionPopUpTemplate());
    screen.Constructor(navigation::MenuTemplate::Of<AskingScreen>(
        "AskingScreen", 0, [this](engine::Node& root, AskingScreen& asking) {
          root.Stretch();
          auto& question = root.AddComponent<navigation::PermissionPopUpOpener>();
          question.popUp = &popUp;
          // The opener is told which menu asks. The refusal test relies on that menu staying
          // active while the question lies over it.
          question.fromMenu = &asking;
          asking.android = &root.AddComponent<PermitionsAndroid>();
          asking.android->popUp = &question;
          asking.iOS = &root.AddComponent<services::PermitionsiOS>();
        }));
    engine::Node& interface = runtime.Root().CreateChild("MenuManager");
    interface.Stretch();
    manager = &interface.AddComponent<navigation::MenuManager>();
    manager->startingScreen = &screen;
    // The starting screen becomes the current menu during this frame. Reading it before the step
    // would leave asking without a screen, and Verify dereferences asking without a check.
    runtime.Step(runtime.FrameTime());
    asking = dynamic_cast<AskingScreen*>(manager->GetCurrentShowingMenu());
  }

  // Accepting stores the run time of each call, so tests can check both how often and when it
  // happened; for denial a count is enough. The callbacks capture the fixture, so they are valid
  // only while it lives.
  void Verify(PermissionAndroid permission) {
    asking->android->VerifyPermition(
        permission, [this] { accepted.push_back(runtime.Time()); }, [this] { ++denied; });
  }
  // The cast gives null whenever another menu is current, so a null result is how the tests state
  // that no question is showing.
  [[nodiscard]] navigation::PermissionPopUp* Question() const {
    return dynamic_cast<navigation::PermissionPopUp*>(manager->GetCurrentShowingMenu());
  }
  // Waits out the request and taps the popup's button showing the label.
  void Answer(const std::string& label) {
    // The extra 0.3 seconds leave the popup time to appear after the one-second wait, so the
    // button can be found. The time passes on every call, also when the popup is already open.
    runtime.RunFor(kAskWaitSeconds + 0.3);
    engine::Node* button = engine::testing::FindButtonWithText(runtime, label);
    // A fatal assertion in a helper leaves only the helper. The calling test goes on and its own
    // later checks run as well.
    ASSERT_NE(button, nullptr) << "no button " << label;
    engine::testing::TapNode(runtime, *button);
  }
  [[nodiscard]] std::vector<std::string> Logged(engine::LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& entry : log.Entries()) {
      if (entry.level == level) texts.push_back(entry.text);
    }
    return texts;
  }

  // Members are destroyed in reverse order, so the runtime goes before the linkers, the
  // translation table and the doubles it was given. The log capture comes first and therefore
  // covers the whole construction.
  engine::LogCapture log;
  engine::testing::PlatformDoubles doubles;
  std::unique_ptr<Translate> translate = MakeTranslate();
  navigation::MenuLinker popUp{"PermissionPopUp"};
  navigation::MenuLinker screen{"AskingScreen"};
  engine::Runtime runtime;
  navigation::MenuManager* manager = nullptr;
  AskingScreen* asking = nullptr;
  std::vector<double> accepted;
  int denied = 0;
};

TEST_F(PermissionsTest, AGrantedPermissionSucceedsAtOnceWithoutAsking) {
  doubles.android.SetGranted(kFineLocation, true);
  Verify(PermissionAndroid::Location);
  // Checked before any time has passed, which proves that the callback ran inside Verify. The two
  // seconds that follow would expose a late request or a second call.
  EXPECT_EQ(accepted.size(), 1U);
  runtime.RunFor(2.0);
  EXPECT_THAT(doubles.android.Calls(), ElementsAre(Call{"HasUserAuthorizedPermission", kFineLocation}));
  EXPECT_EQ(Question(), nullptr);
}

TEST_F(PermissionsTest, GrantedInTheSystemDialogSucceedsOneSecondAfterTheRequest) {
  const double askedAt = runtime.Time();
  Verify(PermissionAndroid::Location);
  EXPECT_EQ(doubles.android.CountOf("RequestUserPermission"), 1);
  runtime.RunFor(0.9);
  EXPECT_THAT(accepted, IsEmpty());
  runtime.RunFor(0.2);
  ASSERT_EQ(accepted.size(), 1U);
  EXPECT_NEAR(accepted.front() - askedAt, kAskWaitSeconds, 0.05);
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(denied, 0);
}

TEST_F(PermissionsTest, RefusedThenSkipRunsTheDenyCallbackOnce) {
  doubles.android.SetAnswer(kFineLocation, PermissionAnswer::Deny);
  Verify(PermissionAndroid::Location);
  runtime.RunFor(1.1);
  navigation::PermissionPopUp* question = Question();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->description->GetText(), kLocationQuestion);
  EXPECT_EQ(question->leftButtonText->GetText(), "Skip");
  EXPECT_EQ(question->rightButtonText->GetText(), "Accept");
  EXPECT_FALSE(question->backCloses);
  // The asking screen stays visible under the question.
  EXPECT_TRUE(asking->GetNode().ActiveInHierarchy());

  Answer("Skip");
  // Runs past another full ask wait, so a second denial or a late accept would show up in the
  // counts below.
  runtime.RunFor(1.5);
  EXPECT_EQ(denied, 1);
  EXPECT_THAT(accepted, IsEmpty());
  // The pointer taken before the answer is still used here: closing switches the popup's node off
  // and does not destroy it.
  EXPECT_FALSE(question->GetNode().ActiveSelf());
  EXPECT_EQ(doubles.android.CountOf("RequestUserPermission"), 1);
  EXPECT_THAT(Logged(engine::LogLevel::Error), IsEmpty());
}

TEST_F(PermissionsTest, RefusedThenAcceptAsksAgainAndSucceedsOneSecondLater) {
  // The first retest still finds the permission missing, so the question appears; the request made
  // by tapping "Accept" is the one that grants it.
  doubles.android.SetAnswer(kFineLocation, PermissionAnswer::GrantOnSecondAsk);
  Verify(PermissionAndroid::Location);
  Answer("Accept");
  // Read once the tap has returned, when the second request is already counted. The wider
  // tolerance of 0.1 covers the time between the request and this reading.
  const double tappedAt = runtime.Time();
  EXPECT_EQ(doubles.android.CountOf("RequestUserPermission"), 2);
  EXPECT_THAT(accepted, IsEmpty());

  runtime.RunFor(1.2);
  ASSERT_EQ(accepted.size(), 1U);
  EXPECT_NEAR(accepted.front() - tappedAt, kAskWaitSeconds, 0.1);
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(denied, 0);
}

// The popup is reused for the second refusal; each answer runs once.
TEST_F(PermissionsTest, RefusedTwiceShowsTheQuestionAgainAndSkipStillDeniesOnce) {
  doubles.android.SetAnswer(kFineLocation, PermissionAnswer::Deny);
  Verify(PermissionAndroid::Location);
  Answer("Accept");
  // Kept for the last check: if the stack still ends with this same object, the second question
  // did not create another popup.
  navigation::PermissionPopUp* first = Question();
  runtime.RunFor(1.2);
  ASSERT_NE(Question(), nullptr);
  EXPECT_EQ(Question()->description->GetText(), kLocationQuestion);

  Answer("Skip");
  runtime.RunFor(1.5);
  EXPECT_EQ(denied, 1);
  EXPECT_THAT(accepted, IsEmpty());
  EXPECT_EQ(doubles.android.CountOf("RequestUserPermission"), 2);
  // Two entries are the asking screen and one popup. A popup created anew for the second refusal
  // would make three, and an answered one stays in the stack.
  EXPECT_EQ(manager->MenuStack().size(), 2U);
  EXPECT_EQ(manager->MenuStack().back(), first);
}

TEST_F(PermissionsTest, KindNoneWarnsWrongPermissionAndDoesNothingElse) {
  Verify(PermissionAndroid::None);
  runtime.RunFor(2.0);
  // The exact list also rules out a repeated warning during the two seconds.
  EXPECT_THAT(Logged(engine::LogLevel::Warning), ElementsAre("WrongPermission"));
  EXPECT_THAT(doubles.android.Calls(), IsEmpty());
  EXPECT_THAT(accepted, IsEmpty());
  EXPECT_EQ(denied, 0);
  EXPECT_EQ(Question(), nullptr);
}

struct KindCase {
  PermissionAndroid kind;
  std::string androidPermission;
  std::string question;  // the popup's text: the key itself where the table has no text
  // GoogleTest finds this function by argument-dependent lookup and prints the permission name in
  // failures instead of the raw bytes of the struct. The two camera kinds print alike, so their
  // index tells them apart.
  friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.androidPermission; }
};

class PermissionKindTest : public PermissionsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PermissionKindTest, EachKindAsksForItsPermissionWithItsQuestion) {
  doubles.android.SetAnswer(GetParam().androidPermission, PermissionAnswer::Deny);
  Verify(GetParam().kind);
  runtime.RunFor(1.1);
  // The whole sequence is fixed: test, request, and one retest a second later. The denial is what
  // makes the retest fail and brings up the question that is checked next.
  EXPECT_THAT(doubles.android.Calls(), ElementsAre(Call{"HasUserAuthorizedPermission", GetParam().androidPermission},
                                                   Call{"RequestUserPermission", GetParam().androidPermission},
                                                   Call{"HasUserAuthorizedPermission", GetParam().androidPermission}));
  ASSERT_NE(Question(), nullptr);
  EXPECT_EQ(Question()->description->GetText(), GetParam().question);
}

// Both camera kinds share one Android permission and differ only in their question, so the kind,
// not the permission, must choose the text. Every row but Location expects its key.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PermissionKindTest,
    ::testing::Values(
        KindCase{PermissionAndroid::Location, kFineLocation, kLocationQuestion},
        KindCase{PermissionAndroid::Album, "android.permission.READ_EXTERNAL_STORAGE", "QUESTION_ALBUM_PERMISSION"},
        KindCase{PermissionAndroid::CameraToPhoto, "android.permission.CAMERA", "QUESTION_CAMERA_TO_PHOTO_PERMISSION"},
        KindCase{PermissionAndroid::CameraToQR, "android.permission.CAMERA", "QUESTION_CAMERA_TO_QR_PERMISSION"},
        KindCase{PermissionAndroid::SaveLocalFiles, "android.permission.WRITE_EXTERNAL_STORAGE",
                 "QUESTION_SAVE_LOCAL_PERMISSION"}));

TEST_F(PermissionsTest, OffAndroidTheAcceptCallbackRunsAtOnceAndNothingIsAsked) {
  // Changing the device after the fixture is built still takes effect, because the platform is
  // looked up when Verify runs.
  doubles.device.platform = engine::RuntimePlatform::LinuxPlayer;
  Verify(PermissionAndroid::Location);
  EXPECT_EQ(accepted.size(), 1U);
  EXPECT_THAT(doubles.android.Calls(), IsEmpty());
  // An empty function here shows that the callback was run directly and not kept for a later
  // answer.
  EXPECT_FALSE(asking->android->onPermissionAccept);
}

TEST_F(PermissionsTest, GoToPermissionSettingsOpensTheAppsSettingsPage) {
  asking->android->GoTo_PermissionSettings();
  EXPECT_THAT(doubles.android.Calls(), ElementsAre(Call{"OpenAppSettings", ""}));
}

struct CameraCase {
  engine::RuntimePlatform platform;
  // True where the accept callback must run; false where the request is only stored.
  bool accepts;
};

class CameraPermissionTest : public PermissionsTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraPermissionTest, OnIOSTheRequestIsOnlyRememberedElsewhereItSucceeds) {
  doubles.device.platform = GetParam().platform;
  // The final argument is true in every case, yet isCameraQR is expected to be set only on iOS.
  // Elsewhere the call succeeds before anything is stored.
  asking->iOS->VerifyCameraPermition([this] { accepted.push_back(runtime.Time()); }, [this] { ++denied; }, true);
  runtime.RunFor(1.5);
  EXPECT_EQ(accepted.size(), GetParam().accepts ? 1U : 0U);
  EXPECT_EQ(denied, 0);
  EXPECT_EQ(static_cast<bool>(asking->iOS->onPermissionAccept), !GetParam().accepts);
  EXPECT_EQ(asking->iOS->isCameraQR, !GetParam().accepts);
  EXPECT_THAT(doubles.android.Calls(), IsEmpty());
}

// The Android row checks that this component succeeds there without a single Android call, leaving
// the real request to PermitionsAndroid.
INSTANTIATE_TEST_SUITE_P(Platforms, CameraPermissionTest,
                         ::testing::Values(CameraCase{engine::RuntimePlatform::IPhonePlayer, false},
                                           CameraCase{engine::RuntimePlatform::Android, true},
                                           CameraCase{engine::RuntimePlatform::LinuxPlayer, true}));

}  // namespace
