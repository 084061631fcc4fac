// A Translate over a translation file written in the test, with the platform's test doubles, and
// the log lines it writes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/testing/doubles/platform_doubles.h"
#include "localisation/translate.h"

class TranslationFixture {
 protected:
  // The header "KEYS;<name>;..." of the given languages.
  static std::string Header(const std::vector<localisation::SystemLanguage>& languages) {
    std::string header = "KEYS";
    for (const localisation::SystemLanguage language : languages)
      header += ";" + std::string(localisation::LanguageName(language));
    return header;
  }

  localisation::Translate& Make(std::optional<std::string> file,
                                std::vector<localisation::SystemLanguage> languages =
                                    {localisation::SystemLanguage::Portuguese, localisation::SystemLanguage::English},
                                localisation::SystemLanguage defaultLanguage = localisation::SystemLanguage::English) {
    translate.reset();
    localisation::Translate::Settings settings;
    settings.translationFile = std::move(file);
    settings.defaultLanguage = defaultLanguage;
    settings.appLanguages = std::move(languages);
    translate = std::make_unique<localisation::Translate>(doubles.Services(), std::move(settings));
    return *translate;
  }

  // The text of the key in each of the languages.
  std::vector<std::string> In(const std::vector<localisation::SystemLanguage>& languages, const std::string& key) {
    std::vector<std::string> texts;
    for (const localisation::SystemLanguage language : languages) {
      translate->SetLanguage(language);
      texts.push_back(translate->GetTranslation(key));
    }
    return texts;
  }

  engine::testing::PlatformDoubles doubles;
  engine::LogCapture log;
  std::unique_ptr<localisation::Translate> translate;
};
