// Only the doubles that carry logic: the scripted permission answers and the temporary folder.
#include <gtest/gtest.h>

#include "engine/testing/doubles/recording_android_operations.h"
#include "engine/testing/doubles/temp_data_folder.h"

namespace {

using engine::testing::PermissionAnswer;
using engine::testing::RecordingAndroidOperations;

constexpr const char* kLocation = "android.permission.ACCESS_FINE_LOCATION";

// Each row gives the state expected after the first and after the second request. With
// GrantOnSecondAsk, for instance, the permission is still missing after one request and present
// after two, which imitates a user who gives in when asked again.
TEST(RecordingAndroidOperationsTest, ScriptedAnswersDecideWhenARequestGrants) {
  const struct {
    PermissionAnswer answer;
    bool afterFirst;
    bool afterSecond;
  } cases[] = {{PermissionAnswer::Grant, true, true},
               {PermissionAnswer::Deny, false, false},
               {PermissionAnswer::GrantOnSecondAsk, false, true}};
  for (const auto& c : cases) {
    // The enum value is put in the trace because the same expectations run for every row and a
    // bare failure would not tell which answer was scripted.
    SCOPED_TRACE(static_cast<int>(c.answer));
    // A fresh double per row, so that neither a grant nor a request count carries over from the
    // row before.
    RecordingAndroidOperations android;
    android.SetAnswer(kLocation, c.answer);
    // Scripting an answer must not grant anything by itself; only a request may do that.
    EXPECT_FALSE(android.HasUserAuthorizedPermission(kLocation));
    android.RequestUserPermission(kLocation);
    EXPECT_EQ(android.HasUserAuthorizedPermission(kLocation), c.afterFirst);
    android.RequestUserPermission(kLocation);
    EXPECT_EQ(android.HasUserAuthorizedPermission(kLocation), c.afterSecond);
    // Two requests were made with permission checks in between, so the count has to go by the name
    // of the call and not by the total recorded.
    EXPECT_EQ(android.CountOf("RequestUserPermission"), 2);
  }
}

TEST(RecordingAndroidOperationsTest, RecordsEveryCallInOrder) {
  RecordingAndroidOperations android;
  // SetGranted and SetInstalled prepare the double and are not calls of the code under test, so
  // they must not show up in the list compared below.
  android.SetGranted(kLocation, true);
  android.SetInstalled("com.example.installed");
  EXPECT_TRUE(android.HasUserAuthorizedPermission(kLocation));
  // A launch that fails is recorded just like one that succeeds.
  EXPECT_FALSE(android.LaunchApp("com.example.absent"));
  EXPECT_TRUE(android.LaunchApp("com.example.installed"));
  android.OpenAppSettings();
  android.MoveTaskToBack();
  using Call = RecordingAndroidOperations::Call;
  EXPECT_EQ(android.Calls(), (std::vector<Call>{{"HasUserAuthorizedPermission", kLocation},
                                                {"LaunchApp", "com.example.absent"},
                                                {"LaunchApp", "com.example.installed"},
                                                {"OpenAppSettings", ""},
                                                {"MoveTaskToBack", ""}}));
}

TEST(TempDataFolderTest, EachIsFreshAndGoesWithItsContent) {
  // The path is copied out of the block because both folder objects are destroyed at its closing
  // brace, and the check for removal has to come after that.
  std::filesystem::path kept;
  {
    const engine::testing::TempDataFolder first;
    const engine::testing::TempDataFolder second;
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_TRUE(std::filesystem::is_empty(first.Path()));
    // Nested content makes sure that the clean-up is recursive; removing a folder that is not
    // empty would otherwise fail.
    std::filesystem::create_directories(first.Path() / "a" / "b");
    kept = first.Path();
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
