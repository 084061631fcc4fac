// The contact and settings screen, driven through the real scene from the header's settings
// button: the language flags, the version line, the permission request, the sponsor's actions
// and the way back.
#include "screens/contact/contact_menu.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include <fstream>
#include <nlohmann/json.hpp>

#include "catalogue/catalogue_update.h"
#include "catalogue/docks.h"
#include "engine/testing/doubles/recording_android_operations.h"
#include "engine/accessibility_mirror.h"
#include "engine/text_metrics.h"
#include "localisation/pp.h"
#include "localisation/translate.h"
#include "loopback_server.h"
#include "map/map.h"
#include "mapview/tile_map.h"
#include "navigation/permission_pop_up.h"
#include "screens/main_map/main_menu.h"
#include "skin/text_size.h"
#include "tests/screens/support/scene_fixture.h"

namespace screens::testing {

using catalogue::CatalogueUpdate;
using localisation::PP;
using localisation::SystemLanguage;

namespace {

using ::testing::ElementsAre;

// Drives the contact and settings screen through the whole app scene, tapping nodes by name or
// text and reading back labels, stored settings and platform calls. Most tests open the screen
// from the main map, change something and check it at once; several then go back or restart the
// scene to see what was kept. The scene starts in Portuguese, so texts are Portuguese until a flag
// is tapped. Anything the scene takes in at start, such as configuration or platform, is set
// before a call to start it, and screen references are fetched again after a restart.
constexpr double kScreenChange = 1.0;

class ContactMenuTest : public SceneFixture {
 protected:
  // Works only where the header's settings button can be tapped, so the main map has to be on top.
  // The wait lets the screen change finish before anything is read. As the helper returns a
  // reference it can only record a failure: GoogleTest's ASSERT macros need a function that
  // returns void.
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

// The foreground node is a veil: it is active on the flags that are not chosen and inactive on the
// chosen one. The background that covers the screen on closing has to start fully transparent.
TEST_F(ContactMenuTest, OpensOnTheActiveLanguageWithItsFlagInFullAndTheLineUnderIt) {
  ContactMenu& menu = OpenSettings();
  EXPECT_FALSE(menu.FlagOf(SystemLanguage::Portuguese)->foreground->ActiveSelf());
  EXPECT_TRUE(menu.FlagOf(SystemLanguage::English)->foreground->ActiveSelf());
  EXPECT_FLOAT_EQ(CentreX(*menu.selectLineLanguage), CentreX(*menu.FlagOf(SystemLanguage::Portuguese)->flag));
  EXPECT_EQ(menu.version->GetText(), "Versão 1.0.0");
  EXPECT_TRUE(Shows("Idioma"));
  EXPECT_EQ(menu.fixBackground->canvasGroup->alpha, 0.0F);
}

TEST_F(ContactMenuTest, TheEnglishFlagSwitchesTheScreenAtOnceAndTheMapNextTime) {
  ContactMenu& menu = OpenSettings();
  // Kept to show that choosing a language moves the line sideways only.
  const float lineY = menu.selectLineLanguage->WorldRect().y;
  TapName("UKFlag");
  EXPECT_EQ(Scene().GetTranslate().activeLanguage(), SystemLanguage::English);
  EXPECT_TRUE(Shows("Language"));
  EXPECT_TRUE(Shows("Visit the website"));
  EXPECT_EQ(menu.version->GetText(), "Version 1.0.0");
  EXPECT_TRUE(menu.FlagOf(SystemLanguage::Portuguese)->foreground->ActiveSelf());
  EXPECT_FALSE(menu.FlagOf(SystemLanguage::English)->foreground->ActiveSelf());
  EXPECT_FLOAT_EQ(CentreX(*menu.selectLineLanguage), CentreX(*menu.FlagOf(SystemLanguage::English)->flag));
  EXPECT_FLOAT_EQ(menu.selectLineLanguage->WorldRect().y, lineY);
  // The language is stored as the number of its enum value, and the restart further down relies on
  // it.
  EXPECT_EQ(doubles.settings.GetInt(PP::LANGUAGE), static_cast<int>(SystemLanguage::English));

  Back();
  Wait(kScreenChange);
  ASSERT_NE(Current<MainMenu>(), nullptr);
  EXPECT_TRUE(Shows("List"));
  // The map screen was built in Portuguese; after the return its old label must be gone, not just
  // joined by the new one.
  EXPECT_FALSE(Shows("Lista"));

  Restart();
  EXPECT_EQ(Scene().GetTranslate().activeLanguage(), SystemLanguage::English);
  EXPECT_TRUE(Shows("List"));
}

// Portuguese is active at the start and comes last in the table, so each tap is a real change. The
// last tap is also the language the restart must bring back.
TEST_F(ContactMenuTest, EveryAppLanguageHasANamedFlagAndEachSwitchesTheScreenMarksItselfAndIsStored) {
  ContactMenu& menu = OpenSettings();
  struct Case {
    SystemLanguage language;
    std::string flag;
    std::string spokenName;
    std::string title;
  };
  const std::vector<Case> cases{{SystemLanguage::German, "GermanFlag", "Deutsch", "Sprache"},
                                {SystemLanguage::French, "FrenchFlag", "Français", "Langue"},
                                {SystemLanguage::Spanish, "SpanishFlag", "Español", "Idioma"},
                                {SystemLanguage::English, "UKFlag", "English", "Language"},
                                {SystemLanguage::Portuguese, "PortugueseFlag", "Português", "Idioma"}};
  // Ties the table to the screen: a language added to one and not to the other stops the test
  // here.
  ASSERT_EQ(menu.languageFlags.size(), cases.size());
  const float lineY = menu.selectLineLanguage->WorldRect().y;
  for (const Case& c : cases) {
    TapName(c.flag);
    EXPECT_EQ(Scene().GetTranslate().activeLanguage(), c.language) << c.flag;
    EXPECT_EQ(doubles.settings.GetInt(PP::LANGUAGE), static_cast<int>(c.language)) << c.flag;
    // Spanish and Portuguese share the title Idioma, so this check alone cannot tell them apart;
    // the active language and the stored number do.
    EXPECT_TRUE(Shows(c.title)) << c.flag;
    const ContactMenu::LanguageFlag* chosen = menu.FlagOf(c.language);
    ASSERT_NE(chosen, nullptr) << c.flag;
    EXPECT_EQ(chosen->flag->Name(), c.flag);
    EXPECT_EQ(chosen->spokenName, c.spokenName);
    // Only the chosen flag shows in full, and the line sits under it.
    for (const ContactMenu::LanguageFlag& flag : menu.languageFlags) {
      EXPECT_EQ(flag.foreground->ActiveSelf(), flag.language != c.language) << c.flag << " " << flag.spokenName;
    }
    EXPECT_FLOAT_EQ(CentreX(*menu.selectLineLanguage), CentreX(*chosen->flag)) << c.flag;
    EXPECT_FLOAT_EQ(menu.selectLineLanguage->WorldRect().y, lineY) << c.flag;
    // With y growing downwards, a larger y than the flag's lower edge means that the line lies
    // under the flag.
    EXPECT_GT(menu.selectLineLanguage->WorldRect().y, chosen->flag->WorldRect().Bottom()) << c.flag;
  }
  // The five fit in one row of the card.
  for (const ContactMenu::LanguageFlag& flag : menu.languageFlags) {
    EXPECT_FLOAT_EQ(flag.flag->WorldRect().y, menu.languageFlags.front().flag->WorldRect().y);
  }
  Restart();
  EXPECT_EQ(Scene().GetTranslate().activeLanguage(), SystemLanguage::Portuguese);
}

TEST_F(ContactMenuTest, TappingTheActiveLanguagesFlagChangesNothingVisible) {
  ContactMenu& menu = OpenSettings();
  // The position is compared exactly before and after, so even a slight shift of the line would
  // show.
  const engine::Vec2 line = menu.selectLineLanguage->AnchoredPosition();
  TapName("PortugueseFlag");
  EXPECT_EQ(menu.selectLineLanguage->AnchoredPosition(), line);
  EXPECT_FALSE(menu.FlagOf(SystemLanguage::Portuguese)->foreground->ActiveSelf());
  EXPECT_TRUE(menu.FlagOf(SystemLanguage::English)->foreground->ActiveSelf());
  EXPECT_EQ(menu.version->GetText(), "Versão 1.0.0");
}

TEST_F(ContactMenuTest, TheSponsorsActionsAndTheDisclaimerOpenTheBuildsAddresses) {
  OpenSettings();
  for (const char* action : {"SponsorSite", "SponsorEmail", "SponsorPhone", "Disclaimer"}) TapName(action);
  // The list is exact and in tapping order, so each action must open one address and no more. The
  // subject of the mail carries the same version number as the version line on the screen.
  EXPECT_THAT(doubles.urlOpener.urls,
              ElementsAre("https://www.sponsor.example", "mailto:info@sponsor.example?subject=1.0.0&body=",
                          "tel://00351291000000", "https://www.brelmo.example/disclaimer.html"));
}

// At 0.1 s the screen must still be on top with its cover already partly opaque; the main map may
// take over only once the cover's clip has run.
TEST_F(ContactMenuTest, TheBackKeyCoversTheScreenAndClosesItAtTheEndOfTheClip) {
  ContactMenu& menu = OpenSettings();
  Back();
  Wait(0.1);
  EXPECT_EQ(Current<ContactMenu>(), &menu);
  EXPECT_GT(menu.fixBackground->canvasGroup->alpha, 0.0F);
  Wait(kScreenChange);
  EXPECT_NE(Current<MainMenu>(), nullptr);
}

// While the credits page is open it takes the back key before the screen does, and it also blocks
// taps on what lies under it. Both ways of closing it are tried, the back key and the page's own
// button.
TEST_F(ContactMenuTest, TheCreditsPageListsWhatTheAppShipsAndTheBackKeyClosesItFirst) {
  ContactMenu& menu = OpenSettings();
  EXPECT_FALSE(Shows("SDL2 2.26.5"));
  TapText("Créditos e licenças");
  EXPECT_TRUE(menu.creditsPanel->ActiveInHierarchy());
  for (const char* line :
       {"Esta aplicação", "Brelmo 1.0.0", "MIT", "© 2026 The Brelmo developers", "Bibliotecas", "SDL2 2.26.5",
        "Tipos de letra", "Roboto 2.137 (Debian 20170802)", "Dados", "GSHHG coastline 2.3.7", "LGPL-3.0",
        "OpenStreetMap outline countries-land-10m 0.6.0", "ODbL-1.0", "© OpenStreetMap contributors"}) {
    EXPECT_TRUE(Shows(line)) << line;
  }
  // The first back closes the page and keeps the screen; the second leaves the screen.
  Back();
  // A full screen change is waited for, so a press that had also begun to close the screen would
  // be noticed.
  Wait(kScreenChange);
  EXPECT_EQ(Current<ContactMenu>(), &menu);
  EXPECT_FALSE(menu.creditsPanel->ActiveInHierarchy());
  EXPECT_TRUE(Shows("Idioma"));

  TapName("UKFlag");
  TapName("Credits");
  EXPECT_TRUE(Shows("Libraries"));
  // The page takes the touches meant for the screen under it.
  TapName("PortugueseFlag");
  EXPECT_EQ(Scene().GetTranslate().activeLanguage(), SystemLanguage::English);
  TapName("CreditsBackButton");
  EXPECT_FALSE(menu.creditsPanel->ActiveInHierarchy());
  Back();
  Wait(kScreenChange);
  EXPECT_NE(Current<MainMenu>(), nullptr);
}

TEST_F(ContactMenuTest, OnANarrowScreenEveryCreditLineWrapsInsideThePage) {
  // The size is set before the screen opens, so the credits are laid out for the narrow width from
  // the start.
  Runtime().SetScreenSize({450.0F, 800.0F});
  ContactMenu& menu = OpenSettings();
  TapName("Credits");
  Wait(0.1);
  const engine::TextMetrics& metrics = Runtime().Metrics();
  const engine::Node& lines = *menu.creditsPanel->Find("CreditsLines");
  int labels = 0;
  for (int i = 0; i < lines.ChildCount(); ++i) {
    const engine::Node& line = lines.Child(i);
    const auto* text = line.GetComponent<engine::Text>();
    // The list may also hold children without any text; these have nothing to measure and are not
    // counted.
    if (text == nullptr || text->GetText().empty()) continue;
    ++labels;
    const float width = line.Width();
    // Breaks the text as it is drawn and measures each resulting line by itself. A label that does
    // not wrap is given width 0 in place of its own, yet still has to fit inside the label. The
    // half unit allows for rounding.
    for (const std::string& shown : engine::BreakLines(metrics, *text, text->Wrap() ? width : 0.0F)) {
      EXPECT_LE(metrics.LineWidth(text->Font(), text->Style(), text->FontSize(), shown), width + 0.5F) << shown;
    }
    // The width check alone would miss text that wraps into more lines than its label is tall.
    EXPECT_LE(engine::MeasureText(metrics, *text, text->Wrap() ? width : 0.0F).y, line.Height() + 0.5F)
        << text->GetText();
  }
  // Guards the loop: with an empty or wrongly found list the checks above would pass without
  // testing anything.
  EXPECT_GT(labels, 20);
}

TEST_F(ContactMenuTest, WithoutATileTemplateThereIsNoOnlineMapSwitch) {
  OpenSettings();
  EXPECT_EQ(Visible("OnlineTilesButton"), nullptr);
  EXPECT_FALSE(Shows("Mapa online"));
}

TEST_F(ContactMenuTest, TheOnlineMapSwitchTurnsTheProvidersTilesOffAtOnceAndTheChoiceIsKept) {
  // A closed port on this machine: the map asks and gets nothing, which is all this needs.
  Configuration().tileUrlGoogleSatellite = "http://127.0.0.1:9/{z}/{x}/{y}.png";
  Configuration().tileAttribution = "Tiles by Nobody";
  Start();
  // Asks for the current map at each call, because the restart in the middle of the test builds
  // the scene again and a pointer kept from before would belong to the old one.
  const auto tiles = [] { return &map::Map::Instance()->map->Tiles(); };
  EXPECT_TRUE(tiles()->HasOnlineTiles("google.satellite"));
  ContactMenu& menu = OpenSettings();
  EXPECT_EQ(menu.onlineTilesState->GetText(), "Ligado");
  TapName("OnlineTilesButton");
  // The switch has to act on the running map as well: the label, the stored 0 and the map's tile
  // source change on the same tap.
  EXPECT_EQ(menu.onlineTilesState->GetText(), "Desligado");
  EXPECT_EQ(doubles.settings.GetInt(PP::kOnlineTiles), 0);
  EXPECT_FALSE(tiles()->HasOnlineTiles("google.satellite"));
  TapName("UKFlag");
  EXPECT_EQ(menu.onlineTilesState->GetText(), "Off");
  Back();
  Wait(kScreenChange);
  EXPECT_FALSE(Shows("Tiles by Nobody"));

  Restart();
  EXPECT_FALSE(tiles()->HasOnlineTiles("google.satellite"));
  // A new reference, since the screen opened before the restart is gone. Its label comes up in
  // English because the language was stored too.
  ContactMenu& again = OpenSettings();
  EXPECT_EQ(again.onlineTilesState->GetText(), "Off");
  TapName("OnlineTilesButton");
  EXPECT_EQ(again.onlineTilesState->GetText(), "On");
  EXPECT_TRUE(tiles()->HasOnlineTiles("google.satellite"));
  EXPECT_EQ(doubles.settings.GetInt(PP::kOnlineTiles), 1);
  Back();
  Wait(kScreenChange);
  // On again, but no tile comes from that port: the credit is the offline map's it draws.
  EXPECT_FALSE(Shows("Tiles by Nobody"));
  EXPECT_TRUE(Shows(Scene().GetCredits().offlineMapSource));
}

// The reader's text size, stepped on this screen: every text of the app follows at once, this
// screen's within its cap, and the steps end at the range's ends, which a screen reader hears as
// disabled buttons.
TEST_F(ContactMenuTest, TheTextSizeButtonsResizeEveryTextAtOnceAndStopAtTheEnds) {
  Start();
  const engine::Node* field = Visible("DockSearch");
  ASSERT_NE(field, nullptr);
  // The search field belongs to the map screen, so it is looked up before the settings open. Its
  // size then shows that a step also reaches texts outside this screen.
  const engine::Text& search = *field->GetComponent<engine::InputField>()->placeholder;
  ContactMenu& menu = OpenSettings();
  EXPECT_EQ(menu.textSizeValue->GetText(), "100 %");
  EXPECT_FALSE(menu.smallerText->interactable);
  EXPECT_EQ(menu.version->FontSize(), 30);
  EXPECT_EQ(search.FontSize(), 40);

  TapName("LargerTextButton");
  EXPECT_EQ(menu.textSizeValue->GetText(), "125 %");
  // One step is 25 percent: 30 becomes 37.5, rounded to 38, and the search text goes from 40 to
  // 50.
  EXPECT_EQ(menu.version->FontSize(), 38);
  EXPECT_EQ(search.FontSize(), 50);
  EXPECT_EQ(doubles.settings.GetInt(skin::kTextSizeKey), 125);
  // Three more steps pass 150 and 175 and reach 200 percent, the upper end, where the button for
  // larger text turns itself off.
  for (int i = 0; i < 3; ++i) TapName("LargerTextButton");
  EXPECT_EQ(menu.textSizeValue->GetText(), "200 %");
  EXPECT_FALSE(menu.largerText->interactable);
  EXPECT_TRUE(menu.smallerText->interactable);
  // This screen's boxes and the header's field hold a quarter more text, no more.
  EXPECT_EQ(menu.version->FontSize(), 38);
  EXPECT_EQ(search.FontSize(), 50);
  const engine::AccessibleItem* larger = nullptr;
  // The list for screen readers is brought up to date first, so it reflects the button that was
  // just disabled.
  Runtime().Accessibility().Update();
  for (const engine::AccessibleItem& item : Runtime().Accessibility().Items()) {
    if (item.name == "Texto maior") larger = &item;
  }
  ASSERT_NE(larger, nullptr);
  EXPECT_TRUE(larger->disabled);

  TapName("SmallerTextButton");
  EXPECT_EQ(menu.textSizeValue->GetText(), "175 %");
  // The setting holds the percentage itself as a whole number, not the index of a step.
  EXPECT_EQ(doubles.settings.GetInt(skin::kTextSizeKey), 175);
}

TEST_F(ContactMenuTest, TheCataloguesNoteOnItsSampleContentsFollowsTheLanguage) {
  ContactMenu& menu = OpenSettings();
  // The note, then when the catalogue was last updated.
  const catalogue::CatalogueEdition& edition = Scene().GetDocks().edition;
  // 2026-12-24 in pt-PT's day-first form.
  ASSERT_EQ(edition.date, "2026-12-24");
  EXPECT_EQ(menu.catalogueAbout->GetText(), edition.about.byLanguage.at("pt") + "\nCatálogo atualizado em 24/12/2026");
  EXPECT_THAT(menu.catalogueAbout->GetText(), ::testing::HasSubstr("Dados de exemplo"));
  TapName("UKFlag");
  EXPECT_THAT(menu.catalogueAbout->GetText(), ::testing::HasSubstr("Sample data"));
}

TEST_F(ContactMenuTest, ANewerCatalogueFetchedAtStartIsUsedFromTheNextStartOnly) {
  // Starts from the catalogue the fixture uses and changes only what the test looks at. The higher
  // version number makes the served edition the newer one.
  nlohmann::json edition = nlohmann::json::parse(std::ifstream(catalogueFile));
  edition["version"] = 2;
  edition["date"] = "2027-01-15";
  edition["about"] = {{"pt", "Contactos verificados em janeiro."}, {"en", "Contacts checked in January."}};
  edition["docks"][0]["name"] = "Marina do Funchal (2027)";
  brelmo_test::LoopbackServer server([text = edition.dump()](const std::string&) {
    return brelmo_test::Answer{200, text, "application/json", false, {{"ETag", "\"c2\""}}};
  });
  // Has to be set before the start, as that is when the scene asks for a newer catalogue.
  Configuration().catalogueUrl = server.Url("/catalogue.json");
  Start();
  const CatalogueUpdate* update = Scene().GetCatalogueUpdate();
  ASSERT_NE(update, nullptr);
  // The download finishes over several frames, so frames are run until the outcome is known.
  // Checking sooner would see it still pending.
  ASSERT_TRUE(
      brelmo_test::PumpUntil(Runtime(), [update] { return update->Result() != CatalogueUpdate::Outcome::Pending; }));
  EXPECT_EQ(update->Result(), CatalogueUpdate::Outcome::Stored);
  // Nothing changes under the user.
  EXPECT_EQ(Scene().GetDocks().docks[0].name, "Marina do Funchal");
  EXPECT_THAT(OpenSettings().catalogueAbout->GetText(), ::testing::HasSubstr("Dados de exemplo"));

  Restart();
  // The version, the name of the first dock and the note now all come from the stored edition, so
  // it was taken over as a whole.
  EXPECT_EQ(Scene().GetDocks().edition.version, 2);
  EXPECT_EQ(Scene().GetDocks().docks[0].name, "Marina do Funchal (2027)");
  EXPECT_EQ(OpenSettings().catalogueAbout->GetText(),
            "Contactos verificados em janeiro.\nCatálogo atualizado em 15/01/2027");
  // The restart asked with the stored edition's ETag.
  ASSERT_EQ(server.Headers().size(), 2U);
  EXPECT_EQ(server.Headers()[1].at("if-none-match"), "\"c2\"");
}

// On Android the start-up chain may already have asked and been refused. The test first clears
// that question away, so what it sees afterwards comes from the settings button.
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
  // The count so far is the baseline, because the start may have made a request of its own; the
  // button must add exactly one.
  const int asked = doubles.android.CountOf("RequestUserPermission");
  OpenSettings();
  TapName("LocationButton");
  Wait(1.5);
  EXPECT_EQ(doubles.android.CountOf("RequestUserPermission"), asked + 1);
  ASSERT_NE(Current<navigation::PermissionPopUp>(), nullptr);
  EXPECT_EQ(Current<navigation::PermissionPopUp>()->description->GetText(),
            localisation::Translate::This("QUESTION_LOCATION_PERMISSION"));
}

TEST_F(ContactMenuTest, OnADesktopTheLocationButtonSaysThereIsNoPermissionToGive) {
  OpenSettings();
  TapName("LocationButton");
  // The notice is a passing one: it is up after 0.1 s and gone by 3.6 s, with the settings screen
  // still on top. No Android request may be made on the way.
  Wait(0.1);
  EXPECT_TRUE(Shows("Neste dispositivo não há permissão de localização a dar à aplicação."));
  EXPECT_EQ(doubles.android.CountOf("RequestUserPermission"), 0);
  Wait(3.5);
  EXPECT_FALSE(Shows("Neste dispositivo não há permissão de localização a dar à aplicação."));
  EXPECT_NE(Current<ContactMenu>(), nullptr);
}

// Goes through the languages on one open settings screen: tap the flag, ask for the location,
// measure the question, dismiss it. The doubles refuse each request, so the question comes up
// every time.
TEST_F(ContactMenuTest, TheLocationQuestionFitsItsPopUpInEveryLanguage) {
  doubles.device.platform = engine::RuntimePlatform::Android;
  doubles.android.SetAnswer("android.permission.ACCESS_FINE_LOCATION", engine::testing::PermissionAnswer::Deny);
  Start();
  Wait(1.5);
  if (auto* question = Current<navigation::PermissionPopUp>()) {
    // Uses the label of the button itself in place of a fixed word, so the same step works in
    // whatever language is active, as it must in the loop below.
    TapText(question->leftButtonText->GetText());
    Wait(kScreenChange);
  }
  ContactMenu& menu = OpenSettings();
  for (const ContactMenu::LanguageFlag& flag : menu.languageFlags) {
    TapName(flag.flag->Name());
    TapName("LocationButton");
    Wait(1.5);
    auto* question = Current<navigation::PermissionPopUp>();
    ASSERT_NE(question, nullptr) << flag.spokenName;
    EXPECT_EQ(question->description->GetText(), localisation::Translate::This("QUESTION_LOCATION_PERMISSION"));
    // The card grows with the question; it must stay on the screen. Each button's word fits its
    // button.
    const engine::Rect card = question->description->GetNode().Parent()->WorldRect();
    const engine::Rect screen = menu.GetNode().WorldRect();
    EXPECT_GE(card.y, screen.y) << flag.spokenName;
    EXPECT_LE(card.Bottom(), screen.Bottom()) << flag.spokenName;
    for (const engine::Text* button : {question->leftButtonText, question->rightButtonText}) {
      // A question may show fewer than two buttons, so a missing or hidden one is passed over.
      if (button == nullptr || !button->GetNode().ActiveInHierarchy()) continue;
      // Measured with width 0, as one unbroken line, so a word that would have to wrap to fit
      // counts as too wide.
      EXPECT_LE(engine::MeasureText(Runtime().Metrics(), *button, 0.0F).x, button->GetNode().Width())
          << flag.spokenName << ": " << button->GetText();
    }
    TapText(question->leftButtonText->GetText());
    Wait(kScreenChange);
    // The same screen must be on top again, or the next flag could not be tapped. Stopping here
    // also names the language in which it went wrong.
    ASSERT_EQ(Current<ContactMenu>(), &menu) << flag.spokenName;
  }
}

}  // namespace
}  // namespace screens::testing
