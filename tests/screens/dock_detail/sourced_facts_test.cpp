// The dock page's sourced facts on the shipped catalogue: a ruined harbour says so at the top, the
// "From sailors and sources" card lists the status and the notes topic by topic with their
// sources (old ones marked as reported then), a source opens on a tap, and a dock the sources say
// nothing about shows no card and no empty row or label.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "catalogue/local_text.h"
#include "engine/widgets.h"
#include "localisation/app_languages.h"
#include "localisation/translate.h"
#include "screens/common/sourced_text.h"
#include "screens/dock_detail/sourced_facts.h"
#include "tests/screens/dock_detail/dock_screens_fixture.h"

namespace screens::testing {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Docks of the shipped catalogue by id.
constexpr int kPortoSanto = 3;
constexpr int kLugarDeBaixo = 6;
constexpr int kJardimDoMar = 9;

class SourcedFactsTest : public DockScreensFixture {
 protected:
  SourcedFactsTest() { catalogueFile = kShippedCatalogue; }

  // Each row of the card as "caption | fact | source", the caption empty under the first of a topic.
  static std::vector<std::string> Rows(const DockMenu& menu) {
    std::vector<std::string> rows;
    for (const SourcedFactRow* row : menu.sourcedFacts->list_Rows) {
      const std::string caption = row->caption->GetNode().ActiveSelf() ? row->caption->GetText() : "";
      rows.push_back(caption + " | " + row->text->GetText() + " | " + row->source->GetText());
    }
    return rows;
  }
  static std::vector<std::string> Captions(const DockMenu& menu) {
    std::vector<std::string> captions;
    for (const std::string& row : Rows(menu)) captions.push_back(row.substr(0, row.find(" | ")));
    return captions;
  }
  // The names of the shown labels under the node that show no text.
  static void EmptyLabels(const engine::Node& node, std::vector<std::string>& names) {
    if (!node.ActiveInHierarchy() || engine::EffectiveGroupState(node).alpha <= 0.0F) return;
    if (const auto* label = node.GetComponent<engine::Text>(); label != nullptr && label->GetText().empty()) {
      names.push_back(node.Name());
    }
    for (const auto& child : node.Children()) EmptyLabels(*child, names);
  }
};

TEST_F(SourcedFactsTest, ARuinedHarbourSaysSoAtTheTopOfItsPageAndItsSourceOpensOnATap) {
  DockMenu& page = Open(kLugarDeBaixo);
  ASSERT_TRUE(page.sourcedFacts->banner->ActiveInHierarchy());
  EXPECT_THAT(page.sourcedFacts->bannerText->GetText(), ::testing::StartsWith("Em ruínas: O mar destruiu a marina"));
  // Under the name, above the facts and everything else.
  EXPECT_LT(page.sourcedFacts->banner->WorldRect().Center().y, Visible("FactsCard")->WorldRect().Center().y);
  EXPECT_GT(page.sourcedFacts->banner->WorldRect().Center().y, page.dockName->GetNode().WorldRect().Center().y);
  ASSERT_FALSE(Rows(page).empty());
  EXPECT_THAT(Rows(page)[0], ::testing::StartsWith("Em ruínas | O mar destruiu"));
  EXPECT_THAT(Rows(page)[0], ::testing::EndsWith(" | jm-madeira.pt, 2025"));

  TapIn(page.sourcedFacts->list_Rows[0]->GetNode(), "Source");
  EXPECT_THAT(Urls(), ElementsAre(Scene().GetDocks().docks[kLugarDeBaixo].status->source.address));
  EXPECT_THAT(Urls()[0], ::testing::StartsWith("https://www.jm-madeira.pt/"));

  // In English the same facts, in English.
  Leave();
  Scene().GetTranslate().SetLanguage(localisation::SystemLanguage::English);
  DockMenu& english = Open(kLugarDeBaixo);
  EXPECT_THAT(english.sourcedFacts->bannerText->GetText(), ::testing::StartsWith("Ruined: The sea wrecked the marina"));
  EXPECT_TRUE(Shows("From sailors and sources"));
}

TEST_F(SourcedFactsTest, NotesComeTopicByTopicEachEndingWithItsSourceAndOldOnesAreMarkedAsReported) {
  // The clock shows 2026: a fact of 2021 is recent, one of 2017 is reported then.
  DockMenu& page = Open(kPortoSanto);
  EXPECT_EQ(page.dockRadio->GetText(), "VHF 09");
  EXPECT_FALSE(page.sourcedFacts->banner->ActiveInHierarchy());
  EXPECT_TRUE(Shows("De velejadores e fontes"));
  EXPECT_THAT(Captions(page), ElementsAre("Aberto", "Rádio", "", "Aproximação", "Fundear", "", "Formalidades",
                                          "Serviços", "Preços relatados", ""));
  const std::vector<std::string> rows = Rows(page);
  EXPECT_THAT(rows[1], HasSubstr("canal 09"));
  EXPECT_THAT(rows[1], ::testing::EndsWith(" | noonsite.com, 2021"));
  EXPECT_THAT(rows[2], ::testing::EndsWith(" | sunshinecoquine3.blogspot.com, relatado em 2017"));

  TapIn(page.sourcedFacts->list_Rows[1]->GetNode(), "Source");
  EXPECT_THAT(Urls(), ElementsAre(::testing::StartsWith("https://www.noonsite.com/report/")));
}

TEST_F(SourcedFactsTest, ADockTheSourcesSayNothingAboutShowsNoCardAndNoEmptyRowOrLabel) {
  DockMenu& page = Open(kJardimDoMar);
  Wait(kScreenChange);
  EXPECT_FALSE(page.sourcedFacts->card->ActiveInHierarchy());
  EXPECT_FALSE(page.sourcedFacts->banner->ActiveInHierarchy());
  TapNamed("ContactToggle");
  Wait(0.2);
  EXPECT_EQ(Visible("PhoneRow"), nullptr);
  EXPECT_EQ(Visible("EmailRow"), nullptr);
  EXPECT_EQ(Visible("Radio"), nullptr);
  EXPECT_EQ(page.addressInfoDock->GetText(), Scene().GetDocks().docks[kJardimDoMar].coordinatesMaps);
  EXPECT_FALSE(page.pricesArea->ActiveInHierarchy());
  EXPECT_FALSE(page.parentServiceArea->ActiveInHierarchy());
  std::vector<std::string> empty;
  EmptyLabels(page.GetNode(), empty);
  EXPECT_THAT(empty, IsEmpty());
  // Directions still go to the dock's point.
  TapNamed("AddressRow");
  EXPECT_THAT(Urls(), ElementsAre(HasSubstr("daddr=32.7368,-17.2108")));
}

TEST_F(SourcedFactsTest, ARealPlaceShowsOnlyTheContactsItsSourceGives) {
  // The dive schools of Porto Santo: a phone and an address, no e-mail or web site.
  Open(kPortoSanto);
  OpenPlaces("TourismActivityButton");
  EXPECT_TRUE(Shows("Mergulho no Penedo"));
  EXPECT_NE(Visible("PhoneRow"), nullptr);
  EXPECT_NE(Visible("AddressRow"), nullptr);
  EXPECT_EQ(Visible("EmailRow"), nullptr);
  EXPECT_EQ(Visible("WebsiteRow"), nullptr);
  Leave();
  Leave();
  // Calheta's whale watchers: a web site only.
  Open(2);
  OpenPlaces("TourismActivityButton");
  EXPECT_TRUE(Shows("Lobosonda"));
  EXPECT_NE(Visible("WebsiteRow"), nullptr);
  EXPECT_EQ(Visible("PhoneRow"), nullptr);
  EXPECT_EQ(Visible("EmailRow"), nullptr);
}

// The catalogue keeps its own list of the app's languages (it may not include the interface's):
// the two must name the same languages.
TEST(CatalogueLanguages, AreTheInterfacesLanguages) {
  ASSERT_EQ(catalogue::kAppLanguages.size(), localisation::kAppLanguages.size());
  for (const localisation::AppLanguage& language : localisation::kAppLanguages) {
    EXPECT_TRUE(catalogue::IsAppLanguage(language.code)) << language.code;
  }
}

TEST_F(SourcedFactsTest, EveryStatusAndTopicHasItsWordInBothLanguages) {
  for (const auto language : {localisation::SystemLanguage::Portuguese, localisation::SystemLanguage::English}) {
    Scene().GetTranslate().SetLanguage(language);
    for (const auto status : catalogue::API::AllValues<catalogue::API::DockStatus>()) {
      EXPECT_NE(sourced::StatusWord(status), catalogue::API::TranslationKey(status));
    }
    for (const auto topic : catalogue::API::AllValues<catalogue::API::NoteTopic>()) {
      EXPECT_NE(sourced::TopicCaption(topic), catalogue::API::TranslationKey(topic));
    }
  }
}

}  // namespace

}  // namespace screens::testing
