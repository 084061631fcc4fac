// The app's own translation file: it reads without errors, every row is taken, and it holds the
// keys that code asks for and the chip keys of every dock service and tourism activity.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/folder_assets.h"
#include "catalogue/api.h"
#include "translation_fixture.h"

namespace API = catalogue::API;

namespace {

using L = localisation::SystemLanguage;

class TranslationFileTest : public TranslationFixture, public ::testing::Test {
 protected:
  TranslationFileTest()
      : file(localisation::ReadTranslationFile(engine::FolderAssets(BRELMO_DATA_DIR), "translations.csv")) {}

  // True when the key has a text of its own in Portuguese and in English.
  bool Translated(const std::string& key) {
    const std::vector<std::string> texts = In({L::Portuguese, L::English}, key);
    return texts[0] != key && texts[1] != key && !texts[0].empty() && !texts[1].empty();
  }

  std::optional<std::string> file;
};

TEST_F(TranslationFileTest, EveryRowIsReadOnceWithoutErrors) {
  ASSERT_TRUE(file.has_value());
  Make(file);
  EXPECT_TRUE(log.Entries().empty());
  std::istringstream lines(*file);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "KEYS;Portuguese;English");
  std::set<std::string> keys;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    const std::string key = line.substr(0, line.find(';'));
    EXPECT_TRUE(keys.insert(key).second) << "repeated key " << key;
    EXPECT_TRUE(Translated(key)) << "row not taken: " << line;
    // Every text is a valid format for code that passes parameters.
    EXPECT_NO_THROW((void)translate->GetTranslation(key, {"1", "2"})) << line;
  }
}

TEST_F(TranslationFileTest, HoldsEveryKeyTheCodeAsksFor) {
  ASSERT_TRUE(file.has_value());
  Make(file);
  for (const std::string key : {"CONTACT_MENU_VERSION", "TODAY", "YESTERDAY", "QUESTION_LOCATION_PERMISSION",
                                "QUESTION_ALBUM_PERMISSION", "QUESTION_CAMERA_TO_PHOTO_PERMISSION",
                                "QUESTION_CAMERA_TO_QR_PERMISSION", "QUESTION_SAVE_LOCAL_PERMISSION", "ACCEPT",
                                "SKIP", "LOADING", "SELECTDESTINATION_NOTFOUND", "SELECTDESTINATION_UNKNOWN"}) {
    EXPECT_TRUE(Translated(key)) << key;
  }
  for (const API::DockServices service : API::AllValues<API::DockServices>()) {
    EXPECT_TRUE(Translated(API::TranslationKey(service))) << API::TranslationKey(service);
  }
  for (const API::TourismActivities activity : API::AllValues<API::TourismActivities>()) {
    EXPECT_TRUE(Translated(API::TranslationKey(activity))) << API::TranslationKey(activity);
  }
  translate->SetLanguage(L::Portuguese);
  EXPECT_EQ(localisation::Translate::This("CONTACT_MENU_VERSION", {"1.2"}), "Versão 1.2");
}

}  // namespace
