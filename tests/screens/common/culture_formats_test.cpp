// What the screens write in each app language's culture, on the real scene: a distance and a
// range and bearing on the dock list, a berth price, a sum of money and a date. The language
// chosen on the settings screen decides, the device's own culture when it speaks that language.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "catalogue/culture_text.h"
#include "services/extensions.h"
#include "services/utils.h"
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
  std::string money;
  std::string date;
};

void PrintTo(const CultureCase& c, std::ostream* out) { *out << c.culture; }

class CultureFormatsTest : public SceneFixture, public ::testing::WithParamInterface<CultureCase> {};

TEST_P(CultureFormatsTest, TheChosenLanguagesCultureWritesNumbersMoneyAndDates) {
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
  EXPECT_EQ(services::Utils::MoneyString(12500), c.money);
  using namespace std::chrono;
  const services::Extensions::DateTime date{local_days{year{2027} / January / 4} + hours{9}};
  EXPECT_EQ(services::Extensions::GetDate(date), c.date);
}

// The device speaks Portuguese (pt-PT): each other language takes its own culture.
INSTANTIATE_TEST_SUITE_P(
    Languages, CultureFormatsTest,
    ::testing::Values(
        CultureCase{"PortugueseFlag", "pt-PT", "2,01 Km", "1,1 NM · 134°", "260 €/mo", "12\u00A0500", "04/01/2027"},
        CultureCase{"UKFlag", "en-US", "2.01 Km", "1.1 NM · 134°", "260 €/mo", "12,500", "04/01/2027"},
        CultureCase{"GermanFlag", "de-DE", "2,01 Km", "1,1 NM · 134°", "260 €/mo", "12.500", "04.01.2027"},
        CultureCase{"FrenchFlag", "fr-FR", "2,01 Km", "1,1 NM · 134°", "260 €/mo", "12\u202F500", "04/01/2027"},
        CultureCase{"SpanishFlag", "es-ES", "2,01 Km", "1,1 NM · 134°", "260 €/mo", "12.500", "04/01/2027"}),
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
