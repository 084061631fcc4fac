// The contact and settings screen, driven through the real scene from the header's settings
// button: the language flags, the version line, the permission request, the sponsor's actions
// and the way back.
#include "screens/contact/contact_menu.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/testing/doubles/recording_android_operations.h"
#include "localisation/pp.h"
#include "localisation/translate.h"
#include "navigation/permission_pop_up.h"
#include "screens/main_map/main_menu.h"
#include "tests/screens/support/scene_fixture.h"

namespace screens::testing {
namespace {

using ::testing::ElementsAre;

constexpr double kScreenChange = 1.0;

class ContactMenuTest : public SceneFixture {
 protected:
  ContactMenu& OpenSettings() {
    TapName("SettingsButton");
    Wait(kScreenChange);
    auto* menu = Current<ContactMenu>();
    EXPECT_NE(menu, nullptr) << "the contact screen is not on top";
    return *menu;
  }
  // The screen point of the node's horizontal centre.
  static float CentreX(const engine::Node& node) { return node.WorldRect().Center().x; }
};

TEST_F(ContactMenuTest, OpensOnTheActiveLanguageWithItsFlagInFullAndTheLineUnderIt) {
  ContactMenu& menu = OpenSettings();
  EXPECT_FALSE(menu.portugueseForeground->ActiveSelf());
  EXPECT_TRUE(menu.ukForeground->ActiveSelf());
  EXPECT_FLOAT_EQ(CentreX(*menu.selectLineLanguage), CentreX(*menu.portugueseFlag));
  EXPECT_EQ(menu.version->GetText(), "Versão 1.0.0");
  EXPECT_TRUE(Shows("Idioma"));
  EXPECT_EQ(menu.fixBackground->canvasGroup->alpha, 0.0F);
}

TEST_F(ContactMenuTest, TheEnglishFlagSwitchesTheScreenAtOnceAndTheMapNextTime) {
  ContactMenu& menu = OpenSettings();
  const float lineY = menu.selectLineLanguage->WorldRect().y;
  TapName("UKFlag");
  EXPECT_EQ(Scene().GetTranslate().activeLanguage(), SystemLanguage::English);
  EXPECT_TRUE(Shows("Language"));
  EXPECT_TRUE(Shows("Visit the website"));
  EXPECT_EQ(menu.version->GetText(), "Version 1.0.0");
  EXPECT_TRUE(menu.portugueseForeground->ActiveSelf());
  EXPECT_FALSE(menu.ukForeground->ActiveSelf());
  EXPECT_FLOAT_EQ(CentreX(*menu.selectLineLanguage), CentreX(*menu.ukFlag));
  EXPECT_FLOAT_EQ(menu.selectLineLanguage->WorldRect().y, lineY);
  EXPECT_EQ(doubles.settings.GetInt(PP::LANGUAGE), static_cast<int>(SystemLanguage::English));

  Back();
  Wait(kScreenChange);
  ASSERT_NE(Current<MainMenu>(), nullptr);
  EXPECT_TRUE(Shows("List"));
  EXPECT_FALSE(Shows("Lista"));

  Restart();
  EXPECT_EQ(Scene().GetTranslate().activeLanguage(), SystemLanguage::English);
  EXPECT_TRUE(Shows("List"));
}

TEST_F(ContactMenuTest, TappingTheActiveLanguagesFlagChangesNothingVisible) {
  ContactMenu& menu = OpenSettings();
  const engine::Vec2 line = menu.selectLineLanguage->AnchoredPosition();
  TapName("PortugueseFlag");
  EXPECT_EQ(menu.selectLineLanguage->AnchoredPosition(), line);
  EXPECT_FALSE(menu.portugueseForeground->ActiveSelf());
  EXPECT_TRUE(menu.ukForeground->ActiveSelf());
  EXPECT_EQ(menu.version->GetText(), "Versão 1.0.0");
}

TEST_F(ContactMenuTest, TheSponsorsActionsAndTheDisclaimerOpenTheBuildsAddresses) {
  OpenSettings();
  for (const char* action : {"SponsorSite", "SponsorEmail", "SponsorPhone", "Disclaimer"}) TapName(action);
  EXPECT_THAT(doubles.urlOpener.urls,
              ElementsAre("https://www.sponsor.example", "mailto:info@sponsor.test?subject=1.0.0&body=",
                          "tel://00351291000000", "https://www.brelmo.example/disclaimer.html"));
}

TEST_F(ContactMenuTest, TheBackKeyCoversTheScreenAndClosesItAtTheEndOfTheClip) {
  ContactMenu& menu = OpenSettings();
  Back();
  Wait(0.1);
  EXPECT_EQ(Current<ContactMenu>(), &menu);
  EXPECT_GT(menu.fixBackground->canvasGroup->alpha, 0.0F);
  Wait(kScreenChange);
  EXPECT_NE(Current<MainMenu>(), nullptr);
}

TEST_F(ContactMenuTest, TheLocationButtonAsksAgainAndExplainsWhenRefused) {
  doubles.device.platform = engine::RuntimePlatform::Android;
  const std::string fineLocation = "android.permission.ACCESS_FINE_LOCATION";
  doubles.android.SetAnswer(fineLocation, engine::testing::PermissionAnswer::Deny);
  Start();
  // The start-up question is skipped; the user asks again from the settings.
  Wait(1.5);
  if (Current<navigation::PermissionPopUp>() != nullptr) {
    TapText("Saltar");
    Wait(kScreenChange);
  }
  ASSERT_NE(Current<MainMenu>(), nullptr);
  const int asked = doubles.android.CountOf("RequestUserPermission");
  OpenSettings();
  TapName("LocationButton");
  Wait(1.5);
  EXPECT_EQ(doubles.android.CountOf("RequestUserPermission"), asked + 1);
  ASSERT_NE(Current<navigation::PermissionPopUp>(), nullptr);
  EXPECT_EQ(Current<navigation::PermissionPopUp>()->description->GetText(),
            Translate::This("QUESTION_LOCATION_PERMISSION"));
}

}  // namespace
}  // namespace screens::testing
