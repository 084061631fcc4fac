/*
 * Checks the text helpers: title casing, searching for a word in a text, and writing a number with
 * a fixed count of decimals. Their results depend on a culture, either named in the call or taken
 * from the current one. Tables of inputs run through a loop, and a failure prints its input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/culture_text.h"
#include "catalogue/utils_text.h"

namespace Utils = catalogue::Utils;
namespace culture = catalogue::culture;

namespace {

struct NameCase {
  std::string name;
  std::string expected;
};

TEST(UtilsGetCorrectName, TitleCasesEachWordAndDropsExtraSpaces) {
  const std::vector<NameCase> cases{
      {"", ""},
      {"  a  b ", "A B"},
      {"MARINA  DO norte", "Marina Do Norte"},
      {"   ", ""},
      {"ÉVORA ÁGUA", "Évora Água"},
      {"câmara de LOBOS", "Câmara De Lobos"},
      {"ñandú", "Ñandú"},
      {"\U00010400\U00010400", "\U00010400\U00010428"},  // Deseret letters, outside the basic plane
  };
  for (const NameCase& c : cases) EXPECT_EQ(Utils::GetCorrectName(c.name, "pt-PT"), c.expected) << c.name;
}

TEST(UtilsGetCorrectName, FollowsTheCultureRules) {
  EXPECT_EQ(Utils::GetCorrectName("istanbul", "tr-TR"), "\u0130stanbul");
  EXPECT_EQ(Utils::GetCorrectName("istanbul", "en-US"), "Istanbul");
  EXPECT_EQ(Utils::GetCorrectName("IZMIR", "tr-TR"), "Izm\u0131r");
}

struct ContainsCase {
  std::string text;
  std::string word;
  bool expected;
};

TEST(UtilsContainsString, ComparesLowerCasedTextsWithoutTrimmingOrAccentFolding) {
  // The word is used as it stands: "marina " is found in Marina Norte but not in Marina, and an
  // empty word is found.
  const std::vector<ContainsCase> cases{
      {"Marina Norte", "marina", true},
      {"Marina Norte", "MARINA", true},
      {"marina norte", "NORTE", true},
      {"Câmara de Lobos", "CÂMARA", true},
      {"CÂMARA DE LOBOS", "câmara", true},
      {"Câmara de Lobos", "camara", false},
      {"Marina", "marina ", false},
      {"Marina Norte", "marina ", true},
      {"Funchal", " ", false},
      {"Porto Santo", " ", true},
      {"Funchal", "", true},
      {"", "a", false},
  };
  for (const ContainsCase& c : cases) {
    EXPECT_EQ(Utils::ContainsString(c.text, c.word, "pt-PT"), c.expected) << c.text << " / " << c.word;
  }
}

TEST(UtilsContainsString, UsesTheCurrentCultureWhenNoneIsNamed) {
  // SetCurrent outlasts the test, so the old culture is kept here and put back at the end; the
  // checks between do not leave early.
  const std::string before = culture::Current();
  culture::SetCurrent("tr-TR");
  EXPECT_EQ(culture::Current(), "tr-TR");
  EXPECT_TRUE(Utils::ContainsString("KIYI", "\u0131"));  // Turkish capital I lowers to dotless i
  EXPECT_FALSE(Utils::ContainsString("KIYI", "i"));
  culture::SetCurrent("pt-PT");
  EXPECT_TRUE(Utils::ContainsString("KIYI", "i"));
  culture::SetCurrent(before);
}

}  // namespace

namespace {

struct NumberCase {
  double value;
  std::string culture;
  std::string fixed2;
};

TEST(CultureFixedNumber, HasTwoDecimalsAndTheCulturesSeparatorWithoutGrouping) {
  // Decimals are padded too, so 1234.5 gives 1234.50, with no mark between the thousands.
  const std::vector<NumberCase> cases{
      {3.14159, "en-US", "3.14"},
      {3.14159, "pt-PT", "3,14"},
      {0.0, "pt-PT", "0,00"},
      {1234.5, "en-US", "1234.50"},
      {2.005, "de-DE", "2,00"},  // the double just below 2.005 rounds down
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(culture::FixedNumber(c.value, 2, c.culture), c.fixed2) << c.value << " in " << c.culture;
  }
}

}  // namespace
