/*
 * Checks how a semicolon-separated table of texts is read, looked up and formatted, how the
 * language is chosen at the start, and how a locale name maps to a language. Most tests hand a
 * table to Make, which builds the Translate, and then compare the texts from In, the captured log
 * and the settings double. Settings and device locale have to be set before Make, because the
 * choice of language happens while it builds. The static calls This and Plural go through the last
 * created instance, so they also depend on Make having run. Rows, starts and headers are
 * parameterised suites.
 */
#include <gtest/gtest.h>

#include <string>

#include "localisation/pp.h"
#include "translation_fixture.h"

using localisation::PP;
using localisation::Translate;

namespace {

using engine::LogLevel;
using L = localisation::SystemLanguage;

// The order counts: it is the order of the columns in a header made from it, of the texts that In
// returns and of the flags in the flag test.
const std::vector<L> kBoth{L::Portuguese, L::English};

// The shared fixture is mixed in beside the gtest base, so the parameterised suites below can pair
// the same helpers with TestWithParam.
class TranslateTest : public TranslationFixture, public ::testing::Test {};

TEST_F(TranslateTest, CrLfAndBlankLinesReadLikePlainLf) {
  const std::string plain = "KEYS;Portuguese;English\nTODAY;Hoje;Today\nYESTERDAY;Ontem;Yesterday\n";
  // Blank lines come before the header, between rows and in both styles, and the last row has no
  // line break.
  const std::string windows =
      "\r\n\r\nKEYS;Portuguese;English\r\n\r\nTODAY;Hoje;Today\n\n\r\nYESTERDAY;Ontem;Yesterday";
  std::vector<std::vector<std::string>> read;
  // Each pass adds two entries, so 0 and 1 come from the plain file and 2 and 3 from the other.
  // The second Make replaces the first table.
  for (const std::string& file : {plain, windows}) {
    Make(file);
    read.push_back(In(kBoth, "TODAY"));
    read.push_back(In(kBoth, "YESTERDAY"));
  }
  EXPECT_EQ(read[0], (std::vector<std::string>{"Hoje", "Today"}));
  EXPECT_EQ(read[1], (std::vector<std::string>{"Ontem", "Yesterday"}));
  EXPECT_EQ(read[0], read[2]);
  EXPECT_EQ(read[1], read[3]);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// One case of the loader: the rows after a Portuguese, English and German header (from line 2),
// the texts a key then has in the three languages, and every log line the reading writes.
struct RowCase {
  // Also becomes the gtest name of the case, so it may hold only letters, digits and underscores
  // and must be unique in the suite.
  std::string name;
  // May hold several rows. It has no line break at the end, as the test adds one before its own
  // last row.
  std::string rows;
  std::string key;
  // In the order of kThree. A key that the table does not hold reads as the key itself, which is
  // how the refused rows show up here.
  std::vector<std::string> texts;
  // The complete log in order, so an empty list means that the row must be read without a word.
  std::vector<engine::LogEntry> log;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of RowCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

const std::vector<L> kThree{L::Portuguese, L::English, L::German};

// Warnings are compared as given, so their cases spell out the "translationFile: " prefix; Error
// puts its longer prefix in front itself.
engine::LogEntry Warning(std::string text) { return {LogLevel::Warning, std::move(text)}; }
engine::LogEntry Error(std::string text) {
  return {LogLevel::Error, "Error reading translationFile: " + std::move(text)};
}

class RowTest : public TranslationFixture, public ::testing::TestWithParam<RowCase> {};

TEST_P(RowTest, ReadsTheRowAndSaysWhatItDidWithIt) {
  const RowCase& c = GetParam();
  Make(Header(kThree) + "\n" + c.rows + "\nAFTER;Depois;After;Danach\n", kThree);
  EXPECT_EQ(In(kThree, c.key), c.texts);
  // Only level and text are compared; pairs of them bring the equality and the printing that the
  // vector comparison uses.
  std::vector<std::pair<LogLevel, std::string>> written;
  for (const engine::LogEntry& entry : log.Entries()) written.emplace_back(entry.level, entry.text);
  std::vector<std::pair<LogLevel, std::string>> expected;
  for (const engine::LogEntry& entry : c.log) expected.emplace_back(entry.level, entry.text);
  EXPECT_EQ(written, expected);
  // A faulty row never costs the rows after it.
  if (!c.rows.starts_with("UNCLOSED")) {
    // The case left out has an open quote that runs on to the end of the file and takes the AFTER
    // row with it.
    EXPECT_EQ(In(kThree, "AFTER"), (std::vector<std::string>{"Depois", "After", "Danach"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowTest,
    ::testing::Values(
        RowCase{"QuotedSemicolon",
                "A;\"Um; dois\";\"One; two\";\"Eins; zwei\"",
                "A",
                {"Um; dois", "One; two", "Eins; zwei"},
                {}},
        RowCase{"QuotedLineBreakCountsAsALine",
                "B;\"Linha\r\num\";\"Line\none\";\"Zeile\neins\"\nEXTRA;1;2;3;4",
                "B",
                {"Linha\num", "Line\none", "Zeile\neins"},
                {Error("Line=6: EXTRA has 5 cells where the header has 4")}},
        RowCase{"DoubledQuoteInAQuotedCell",
                "C;\"Diz \"\"olá\"\"\";Say \"hi\";\"\"\"Hallo\"\"\"",
                "C",
                {"Diz \"olá\"", "Say \"hi\"", "\"Hallo\""},
                {}},
        RowCase{"EmptyCellShowsEnglish",
                "D;Dois;Two;",
                "D",
                {"Dois", "Two", "Two"},
                {Warning("translationFile: Line=2: no German text for D; the English one is shown")}},
        RowCase{"EmptyEnglishShowsPortuguese",
                "E;Só;;Nur",
                "E",
                {"Só", "Só", "Nur"},
                {Warning("translationFile: Line=2: no English text for E; the Portuguese one is shown")}},
        RowCase{"RowOfAnOlderHeaderHasItsLastLanguagesMissing",
                "F;Velho;Old",
                "F",
                {"Velho", "Old", "Old"},
                {Warning("translationFile: Line=2: no German text for F; the English one is shown")}},
        RowCase{"TooManyCellsIsAnError",
                "G;Um;One;Eins;Uno",
                "G",
                {"G", "G", "G"},
                {Error("Line=2: G has 5 cells where the header has 4")}},
        RowCase{"KeyAloneIsAnError", "H", "H", {"H", "H", "H"}, {Error("Line=2: H has no text in any language")}},
        RowCase{
            "RowWithoutAKeyIsAnError", ";Um;One;Eins", "Um", {"Um", "Um", "Um"}, {Error("Line=2: the row has no key")}},
        RowCase{
            "PlaceholderMissingInOneLanguage",
            "I;Versão {0};Version;Version {0}",
            "I",
            {"Versão {0}", "Versão {0}", "Version {0}"},
            {Error("Line=2: the English text of I has other placeholders than the Portuguese one; it is not used")}},
        RowCase{"RepeatedKeyKeepsTheFirstRow",
                "J;Um;One;Eins\nJ;Dois;Two;Zwei",
                "J",
                {"Um", "One", "Eins"},
                {Warning("translationFile: Line=3: J was already on line 2; this row is ignored")}},
        RowCase{"UnclosedQuoteStopsTheReading",
                "UNCLOSED;Um;One;Eins\nK;\"nunca fechado;x;y",
                "UNCLOSED",
                {"Um", "One", "Eins"},
                {Error("Line=3\na quoted cell is never closed\nat Translate::FillTranslation")}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TranslateTest, FirstRowOfAKeyWins) {
  // Both rows are complete, so position alone decides: a row added further down for an existing
  // key has no effect.
  Make(Header(kBoth) + "\nTODAY;Hoje;Today\nTODAY;Agora;Now\n");
  EXPECT_EQ(In(kBoth, "TODAY"), (std::vector<std::string>{"Hoje", "Today"}));
}

TEST_F(TranslateTest, LookupTrimsTheTagButNotTheFile) {
  // The second key is stored with its leading space. As a lookup trims its tag to "SPACED", no tag
  // can reach that row, and both spellings below give back the trimmed tag instead of "Spaced".
  Make(Header(kBoth) + "\nTODAY;Hoje;Today\n SPACED;Com espaço;Spaced\n");
  translate->SetLanguage(L::English);
  EXPECT_EQ(translate->GetTranslation("  TODAY \t"), "Today");
  // Trimming covers Unicode white space too, here a no-break space and an em space.
  EXPECT_EQ(translate->GetTranslation("\u00A0TODAY\u2003"), "Today");
  EXPECT_EQ(translate->GetTranslation("SPACED"), "SPACED");
  EXPECT_EQ(translate->GetTranslation(" SPACED"), "SPACED");
  EXPECT_EQ(translate->GetTranslation("  MISSING "), "MISSING");
  // A tag of blanks alone comes back as it was, unlike an unknown tag, which comes back trimmed.
  EXPECT_EQ(translate->GetTranslation("   "), "   ");
  EXPECT_EQ(translate->GetTranslation(""), "");
}

TEST_F(TranslateTest, ParametersFillPlaceholdersAndEscapedLineBreaksBreak) {
  // The doubled backslash puts a backslash and an n into the table, not a line break; the lookup
  // turns the pair into one.
  Make(Header(kBoth) +
       "\nCONTACT_MENU_VERSION;Versão {0};Version {0}"
       "\nBRACES;{{literal}} {0} e {1};{{literal}} {0} and {1}"
       "\nTWO_LINES;Primeira\\nSegunda;First\\nSecond\n");
  translate->SetLanguage(L::Portuguese);
  EXPECT_EQ(translate->GetTranslation("CONTACT_MENU_VERSION", {"1.2"}), "Versão 1.2");
  // Doubled braces shrink to single ones only when parameters are given and the text is formatted.
  EXPECT_EQ(translate->GetTranslation("BRACES", {"a", "b"}), "{literal} a e b");
  // Without parameters the text is not a format at all.
  EXPECT_EQ(translate->GetTranslation("CONTACT_MENU_VERSION"), "Versão {0}");
  EXPECT_EQ(translate->GetTranslation("BRACES"), "{{literal}} {0} e {1}");
  EXPECT_EQ(translate->GetTranslation("TWO_LINES"), "Primeira\nSegunda");
  // The line-break rule runs after formatting, so it applies to parameters too.
  EXPECT_EQ(translate->GetTranslation("CONTACT_MENU_VERSION", {"1\\n2"}), "Versão 1\n2");
  translate->SetLanguage(L::English);
  EXPECT_EQ(Translate::This("CONTACT_MENU_VERSION", {"1.2"}), "Version 1.2");
}

TEST_F(TranslateTest, ACountTakesTheRowOfItsLanguagesPluralCategory) {
  const std::vector<L> five{L::Portuguese, L::English, L::German, L::French, L::Spanish};
  // The category is a suffix of the key: Plural is asked for HARBOURS and looks up HARBOURS_ONE or
  // HARBOURS_OTHER.
  Make(Header(five) +
           "\nHARBOURS_ONE;{0} porto;{0} harbour;{0} Hafen;{0} port;{0} puerto"
           "\nHARBOURS_OTHER;{0} portos;{0} harbours;{0} Häfen;{0} ports;{0} puertos\n",
       five);
  struct Case {
    L language;
    double count;
    std::string text;
  };
  // French counts 0 as one; Portuguese of Portugal does not. Spanish, French and Portuguese put
  // a million in "many", which has no row here, so it reads as "other".
  for (const Case& c : std::vector<Case>{{L::Portuguese, 0, "0 portos"},
                                         {L::Portuguese, 1, "1 porto"},
                                         {L::Portuguese, 2, "2 portos"},
                                         {L::English, 1, "1 harbour"},
                                         {L::English, 0, "0 harbours"},
                                         {L::German, 1, "1 Hafen"},
                                         {L::German, 5, "5 Häfen"},
                                         {L::French, 0, "0 port"},
                                         {L::French, 1, "1 port"},
                                         {L::French, 2, "2 ports"},
                                         {L::Spanish, 1, "1 puerto"},
                                         {L::Spanish, 1000000, "1000000 puertos"}}) {
    translate->SetLanguage(c.language);
    // The count only picks the row; the number shown comes from the parameter list, so both are
    // passed. The cast to an integer is needed because std::to_string of the double 1 would give
    // "1.000000".
    EXPECT_EQ(Translate::Plural("HARBOURS", c.count, {std::to_string(static_cast<long long>(c.count))}), c.text)
        << localisation::LanguageName(c.language) << " " << c.count;
  }
  // A key without rows shows the key of its "other" form.
  EXPECT_EQ(Translate::Plural("BERTHS", 1, {"1"}), "BERTHS_OTHER");
}

struct StartCase {
  std::string name;
  // Empty stands for a first start with nothing stored.
  std::optional<int> stored;
  std::string deviceLocale;
  // Serves both as the header of the table and as the list of languages the app accepts.
  std::vector<L> appLanguages;
  L expected;
  // A stored value that names no app language is replaced, with a warning.
  bool warns = false;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class InitialLanguageTest : public TranslationFixture, public ::testing::TestWithParam<StartCase> {};

TEST_P(InitialLanguageTest, StoredValueElseDeviceLanguageElseDefault) {
  const StartCase& c = GetParam();
  // Both doubles must be filled before Make, as the language is picked while Translate is being
  // built.
  if (c.stored) doubles.settings.SetInt(PP::LANGUAGE, *c.stored);
  doubles.device.locale = c.deviceLocale;
  Make(Header(c.appLanguages) + "\n", c.appLanguages);
  EXPECT_EQ(translate->activeLanguage(), c.expected);
  // The choice is written back in every case, so a stored number that was refused is replaced by a
  // usable one for the next start.
  EXPECT_EQ(doubles.settings.GetInt(PP::LANGUAGE), static_cast<int>(c.expected));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1 : 0);
  if (c.warns) {
    // Reading the stored value is fine here because the cases that warn all have one.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The stored language " + std::to_string(*c.stored) +
                                                            " is not one of the app's languages; the device's "
                                                            "language is used"));
  }
}

// The order of preference is stored value, device language, default. An Italian device has no
// matching app language and ends on English. With 42 stored as well, both earlier choices fail, so
// English comes with a warning; without a stored value the same outcome is silent.
INSTANTIATE_TEST_SUITE_P(
    FirstAndLaterStarts, InitialLanguageTest,
    ::testing::Values(
        StartCase{"FrenchDevice", std::nullopt, "fr-FR", {L::Portuguese, L::English, L::French}, L::French},
        StartCase{"ItalianDevice", std::nullopt, "it-IT", {L::Portuguese, L::English, L::French}, L::English},
        StartCase{"PortugueseDevice", std::nullopt, "pt_PT", kBoth, L::Portuguese},
        StartCase{"EnglishDevice", std::nullopt, "en", kBoth, L::English},
        StartCase{"StoredWinsOverDevice", 10, "pt-PT", kBoth, L::English},
        // A stored number that names no app language gives way to the device's language.
        StartCase{"StoredNonAppLanguage", 14, "pt-PT", kBoth, L::Portuguese, true},
        StartCase{"StoredNumberOfNoLanguage", 12345, "en-GB", kBoth, L::English, true},
        StartCase{"StoredNegativeNumber", -1, "pt-BR", kBoth, L::Portuguese, true},
        StartCase{"StoredUnknownOnAnItalianDevice", 42, "it-IT", kBoth, L::English, true}),
    [](const auto& info) { return info.param.name; });

struct HeaderCase {
  std::string name;
  std::string header;
  std::string error;
};

// Shared by the cases whose header has the wrong number of columns, and by the empty file further
// down in the same words.
const std::string kColumns = "Error reading translationFile: columns don't match with app languages";

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.header; }

class HeaderErrorTest : public TranslationFixture, public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderErrorTest, LogsTheProblemAndLeavesTheTableEmpty) {
  // The rows do not all fit the header, the first having four cells. Exactly one error is expected
  // all the same, which shows that no row is read once the header is refused.
  Make(GetParam().header + "\nTODAY;Hoje;Today;Aujourd'hui\nYESTERDAY;Ontem;Yesterday\n");
  EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error)) << GetParam().header;
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(In(kBoth, "TODAY"), (std::vector<std::string>{"TODAY", "TODAY"}));
  EXPECT_EQ(In(kBoth, "YESTERDAY"), (std::vector<std::string>{"YESTERDAY", "YESTERDAY"}));
}

// Two app languages call for three cells, and a trailing semicolon makes an empty fourth. The
// count is checked before the names: the first case also has French, which is no app language
// here, but only the columns are reported. Names are case-sensitive, and of two unknown ones the
// first is named.
INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderErrorTest,
    ::testing::Values(HeaderCase{"OneColumnMore", "KEYS;Portuguese;English;French", kColumns},
                      HeaderCase{"TrailingSemicolon", "KEYS;Portuguese;English;", kColumns},
                      HeaderCase{"OneColumnLess", "KEYS;Portuguese", kColumns},
                      HeaderCase{"NameInWrongCase", "KEYS;Portuguese;english",
                                 "Error reading translationFile: couldn't find language 'english'"},
                      HeaderCase{"FirstUnknownReported", "KEYS;French;Spanish",
                                 "Error reading translationFile: couldn't find language 'French'"}),
    [](const auto& info) { return info.param.name; });

TEST_F(TranslateTest, HeaderNamingALanguageTwicePassesAndTheOtherHasNoTexts) {
  // The header has three cells and each name is known, so both header checks pass. The first
  // Portuguese column supplies the text, and English, having no column, shows the key.
  Make("KEYS;Portuguese;Portuguese\nTODAY;Hoje;Agora\n");
  EXPECT_EQ(In(kBoth, "TODAY"), (std::vector<std::string>{"Hoje", "TODAY"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TranslateTest, FileWithOnlyAHeaderOrNothingGivesAnEmptyTable) {
  Make(Header(kBoth) + "\r\n\r\n");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(translate->GetTranslation("TODAY"), "TODAY");
  // An empty text has no header and is an error, unlike a header without rows, which is a valid
  // empty table.
  Make("");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error reading translationFile: columns don't match with app languages"));
}

TEST_F(TranslateTest, WithoutAFileItWarnsAndSetsNoLanguage) {
  // No file at all is only a warning, and lookups still work by returning the key.
  Make(std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "translationFile is null"));
  // Nothing is stored, so a later start with a file still chooses by the device's language.
  EXPECT_FALSE(doubles.settings.HasKey(PP::LANGUAGE));
  EXPECT_EQ(translate->GetTranslation("TODAY"), "TODAY");
}

TEST_F(TranslateTest, DefaultLanguageOutsideTheAppLanguagesIsAnError) {
  // The table itself is good, but the default of French is not among the app languages. Setup
  // stops there: no language is stored and lookups return the key.
  Make(Header(kBoth) + "\nTODAY;Hoje;Today\n", kBoth, L::French);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "appLanguages doesn't contain defaultLanguage"));
  EXPECT_FALSE(doubles.settings.HasKey(PP::LANGUAGE));
  EXPECT_EQ(In(kBoth, "TODAY"), (std::vector<std::string>{"TODAY", "TODAY"}));
}

TEST_F(TranslateTest, SetLanguageStoresItAndNotifies) {
  Make(Header(kBoth) + "\nTODAY;Hoje;Today\n");
  int notified = 0;
  // Attached after Make, so the choice made at the start is not counted, only the two calls below.
  translate->OnLanguageChanged = [&] { ++notified; };
  translate->SetLanguage(L::Portuguese);
  EXPECT_EQ(doubles.settings.GetInt(PP::LANGUAGE), 28);
  EXPECT_EQ(Translate::This("TODAY"), "Hoje");
  // A language outside the app's own is still accepted, stored and announced; having no column, it
  // shows the key.
  translate->SetLanguage(L::German);
  EXPECT_EQ(doubles.settings.GetInt(PP::LANGUAGE), 15);
  EXPECT_EQ(Translate::This("TODAY"), "TODAY");
  EXPECT_EQ(notified, 2);
}

TEST_F(TranslateTest, LanguageFlagsFollowTheOrderOfTheAppLanguages) {
  auto portugal = std::make_shared<engine::Sprite>();
  auto uk = std::make_shared<engine::Sprite>();
  Translate::Settings settings;
  settings.translationFile = Header(kBoth) + "\n";
  settings.appLanguages = kBoth;
  // Flags are matched to appLanguages by position, so the two lists must keep the same order. A
  // language that is not in the list has no flag and gives null.
  settings.languageFlags = {portugal, uk};
  const Translate withFlags(doubles.Services(), settings);
  EXPECT_EQ(withFlags.GetLanguageFlag(L::Portuguese), portugal);
  EXPECT_EQ(withFlags.GetLanguageFlag(L::English), uk);
  EXPECT_EQ(withFlags.GetLanguageFlag(L::French), nullptr);
}

TEST_F(TranslateTest, TheLastCreatedInstanceIsTheClassWideOne) {
  Make(Header(kBoth) + "\nTODAY;Hoje;Today\n");
  EXPECT_EQ(Translate::instance(), translate.get());
  // Destroying the instance also clears the class-wide pointer, so static calls are not left with
  // a dead object.
  translate.reset();
  EXPECT_EQ(Translate::instance(), nullptr);
}

// Runs in its own process under ctest, so no Translate exists before it.
TEST(TranslateBeforeAnyInstance, CreatesAnEmptyOneThatReturnsTheKey) {
  // An instance left by another test would make the rest meaningless, so the test ends here if
  // there is one.
  ASSERT_EQ(Translate::instance(), nullptr);
  // Has to exist before the first This, because the warning is written while that call creates the
  // instance.
  const engine::LogCapture log;
  EXPECT_EQ(Translate::This("TODAY"), "TODAY");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "translationFile is null"));
  ASSERT_NE(Translate::instance(), nullptr);
  EXPECT_EQ(Translate::This(" YESTERDAY "), "YESTERDAY");
  // Still one after two lookups: the second call used the instance that the first one made.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace

namespace {

// The language part is read in either case, with a hyphen or an underscore after it, and an
// encoding suffix is ignored. For Chinese the script decides between Simplified and Traditional,
// and without a script the region does, as in zh_HK. An unlisted or empty name gives Unknown.
TEST(LanguageFromLocale, ReadsTheLanguageOfEveryLocaleForm) {
  const std::vector<std::pair<std::string, L>> cases{{"pt-PT", L::Portuguese},
                                                     {"pt_BR", L::Portuguese},
                                                     {"en_US.UTF-8", L::English},
                                                     {"fr", L::French},
                                                     {"DE-de", L::German},
                                                     {"it-IT", L::Italian},
                                                     {"es-419", L::Spanish},
                                                     {"nb-NO", L::Norwegian},
                                                     {"zh-Hans-CN", L::ChineseSimplified},
                                                     {"zh-Hant-TW", L::ChineseTraditional},
                                                     {"zh_HK", L::ChineseTraditional},
                                                     {"xx-YY", L::Unknown},
                                                     {"", L::Unknown}};
  for (const auto& [locale, language] : cases) EXPECT_EQ(localisation::LanguageFromLocale(locale), language) << locale;
  EXPECT_EQ(localisation::LanguageName(L::Portuguese), "Portuguese");
  // A number outside the known languages still yields a printable name.
  EXPECT_EQ(localisation::LanguageName(static_cast<L>(99)), "Unknown");
}

}  // namespace
