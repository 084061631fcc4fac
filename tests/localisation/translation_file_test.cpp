// The app's own translation file: it reads without a warning or an error, every key has a text of
// its own in every app language with the same placeholders, and it holds the keys that code asks
// for and the chip keys of every dock service and tourism activity.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/api.h"
#include "engine/folder_assets.h"
#include "localisation/app_languages.h"
#include "localisation/translation_file.h"
#include "translation_fixture.h"

namespace API = catalogue::API;

namespace {

using L = localisation::SystemLanguage;

std::vector<L> AppLanguages() {
  std::vector<L> languages;
  for (const localisation::AppLanguage& entry : localisation::kAppLanguages) languages.push_back(entry.language);
  return languages;
}

class TranslationFileTest : public TranslationFixture, public ::testing::Test {
 protected:
  TranslationFileTest()
      : file(localisation::ReadTranslationFile(engine::FolderAssets(BRELMO_DATA_DIR), "translations.csv")) {
    if (file) Make(file, AppLanguages());
  }

  // True when the key has a text of its own in every app language.
  bool Translated(const std::string& key) {
    for (const std::string& text : In(AppLanguages(), key)) {
      if (text == key || text.empty()) return false;
    }
    return true;
  }

  std::optional<std::string> file;
};

TEST_F(TranslationFileTest, EveryKeyHasItsOwnTextInEveryLanguageWithTheSamePlaceholders) {
  ASSERT_TRUE(file.has_value());
  // A missing cell, a placeholder that differs, a repeated key or a row of the wrong length is
  // logged with its line: a row added in an older form shows up here.
  for (const engine::LogEntry& entry : log.Entries()) ADD_FAILURE() << entry.text;
  const localisation::TranslationRows rows = localisation::SplitTranslationFile(*file);
  ASSERT_FALSE(rows.error.has_value()) << *rows.error;
  ASSERT_GE(rows.rows.size(), 2U);
  std::vector<std::string> header{"KEYS"};
  for (const L language : AppLanguages()) header.emplace_back(localisation::LanguageName(language));
  EXPECT_EQ(rows.rows.front().cells, header);
  std::set<std::string> keys;
  for (size_t i = 1; i < rows.rows.size(); ++i) {
    const std::vector<std::string>& cells = rows.rows[i].cells;
    const std::string& key = cells.front();
    EXPECT_TRUE(keys.insert(key).second) << "repeated key " << key;
    EXPECT_EQ(cells.size(), header.size()) << key;
    for (size_t c = 1; c < cells.size(); ++c) {
      EXPECT_NE(cells[c], key) << key << " in " << header[c];
      EXPECT_FALSE(cells[c].empty()) << key << " in " << header[c];
      EXPECT_EQ(localisation::Placeholders(cells[c]), localisation::Placeholders(cells[1]))
          << key << " in " << header[c];
    }
    EXPECT_TRUE(Translated(key)) << key;
    // Every text is a valid format for code that passes parameters.
    EXPECT_NO_THROW((void)translate->GetTranslation(key, {"1", "2"})) << key;
  }
}

TEST_F(TranslationFileTest, HoldsEveryKeyTheCodeAsksFor) {
  ASSERT_TRUE(file.has_value());
  for (const std::string key :
       {"CONTACT_MENU_VERSION", "TODAY", "YESTERDAY", "QUESTION_LOCATION_PERMISSION", "QUESTION_ALBUM_PERMISSION",
        "QUESTION_CAMERA_TO_PHOTO_PERMISSION", "QUESTION_CAMERA_TO_QR_PERMISSION", "QUESTION_SAVE_LOCAL_PERMISSION",
        "ACCEPT", "SKIP", "LOADING", "SELECTDESTINATION_NOTFOUND", "SELECTDESTINATION_UNKNOWN"}) {
    EXPECT_TRUE(Translated(key)) << key;
  }
  for (const API::DockServices service : API::AllValues<API::DockServices>()) {
    EXPECT_TRUE(Translated(API::TranslationKey(service))) << API::TranslationKey(service);
  }
  for (const API::TourismActivities activity : API::AllValues<API::TourismActivities>()) {
    EXPECT_TRUE(Translated(API::TranslationKey(activity))) << API::TranslationKey(activity);
  }
  const std::vector<std::pair<L, std::string>> versions{{L::Portuguese, "Versão 1.2"},
                                                        {L::English, "Version 1.2"},
                                                        {L::German, "Version 1.2"},
                                                        {L::French, "Version 1.2"},
                                                        {L::Spanish, "Versión 1.2"}};
  for (const auto& [language, expected] : versions) {
    translate->SetLanguage(language);
    EXPECT_EQ(localisation::Translate::This("CONTACT_MENU_VERSION", {"1.2"}), expected);
  }
}

}  // namespace
