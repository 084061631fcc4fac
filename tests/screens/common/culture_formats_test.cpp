// What the screens write in each app language's culture, on the real scene: a distance, a range
// and bearing and a berth price on the dock list. The language chosen on the settings screen
// decides, the device's own culture when it speaks that language. (The cultures' sums and dates,
// natively and in the browser: tests/services.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/culture_text.h"
#include "tests/screens/support/scene_fixture.h"

namespace screens::testing {
namespace {

using localisation::SystemLanguage;

struct CultureCase {
  std::string flag;
  std::string culture;
  std::string distance;
  std::string range;
  std::string price;
};

void PrintTo(const CultureCase& c, std::ostream* out) { *out << c.culture; }

class CultureFormatsTest : public SceneFixture, public ::testing::WithParamInterface<CultureCase> {};

TEST_P(CultureFormatsTest, TheChosenLanguagesCultureWritesTheListsNumbers) {
  const CultureCase& c = GetParam();
  TapName("SettingsButton");
  Wait(1.0);
  TapName(c.flag);
  EXPECT_EQ(catalogue::culture::Current(), c.culture);
  Back();
  Wait(1.0);
  TapName("ListViewButton");
  Wait(1.5);
  // Marina do Funchal, seen from Funchal's fallback position.
  EXPECT_TRUE(Shows(c.distance)) << c.distance;
  EXPECT_TRUE(Shows(c.range)) << c.range;
  EXPECT_TRUE(Shows(c.price)) << c.price;
}

// The device speaks Portuguese (pt-PT): each other language takes its own culture.
INSTANTIATE_TEST_SUITE_P(Languages, CultureFormatsTest,
                         ::testing::Values(CultureCase{"PortugueseFlag", "pt-PT", "2,01 Km", "1,1 NM · 134°",
                                                       "260 €/mo"},
                                           CultureCase{"UKFlag", "en-US", "2.01 Km", "1.1 NM · 134°", "260 €/mo"},
                                           CultureCase{"GermanFlag", "de-DE", "2,01 Km", "1,1 NM · 134°", "260 €/mo"},
                                           CultureCase{"FrenchFlag", "fr-FR", "2,01 Km", "1,1 NM · 134°", "260 €/mo"},
                                           CultureCase{"SpanishFlag", "es-ES", "2,01 Km", "1,1 NM · 134°", "260 €/mo"}),
                         [](const auto& info) { return info.param.culture.substr(0, 2); });

TEST_F(CultureFormatsTest, ADeviceSpeakingTheLanguageKeepsItsOwnCulture) {
  doubles.device.locale = "de-AT";
  TapName("SettingsButton");
  Wait(1.0);
  EXPECT_EQ(Scene().GetTranslate().activeLanguage(), SystemLanguage::German);
  EXPECT_EQ(catalogue::culture::Current(), "de-AT");
  TapName("UKFlag");
  EXPECT_EQ(catalogue::culture::Current(), "en-US");
  TapName("SpanishFlag");
  EXPECT_EQ(catalogue::culture::Current(), "es-ES");
}

}  // namespace
}  // namespace screens::testing
