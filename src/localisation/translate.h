// The translation table: every text the user reads, by key, in each interface language, read once
// from the translation file when the one Translate is created. It is the single place that knows
// the active language, which it keeps in the stored settings under PP::LANGUAGE.
//
// The scene owns the instance (constructed with the file's text and the template values, so the
// start-up steps run in the constructor); Translate::instance() is the class-wide reference to it.
// Labels refresh through TranslateText; code-built texts call Translate::This.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform.h"
#include "engine/texture.h"
#include "localisation/system_language.h"
#include "localisation/translation_file.h"

namespace localisation {

class Translate {
 public:
  // Values that fill the placeholders "{0}", "{1}", ... of a text, in order.
  using Parameters = std::vector<std::string>;

  // The template's settings of the instance.
  struct Settings {
    // The translation file's text; empty when the template names no file.
    std::optional<std::string> translationFile;
    SystemLanguage defaultLanguage = SystemLanguage::English;
    // The app's languages, in the order of languageFlags.
    std::vector<SystemLanguage> appLanguages;
    std::vector<std::shared_ptr<engine::Sprite>> languageFlags;
  };

  // Becomes the class-wide instance and runs the start-up steps: validity check, initial language
  // (stored value, else the device's language when it is an app language, else the default) and
  // the reading of the file. The platform's settings store and device are used while it lives;
  // either may be absent (nothing is then stored, and the device language counts as Unknown).
  Translate(const engine::Platform& platform, Settings settings);
  ~Translate();
  Translate(const Translate&) = delete;
  Translate& operator=(const Translate&) = delete;

  // The class-wide instance, or nullptr before any exists.
  [[nodiscard]] static Translate* instance();
  // The text of the key in the active language, formatted with the parameters. Before any
  // instance exists, an empty one (no file) is created first, so the key itself comes back.
  [[nodiscard]] static std::string This(std::string_view tag, const Parameters& parameters = {});

  // The text of a count: the key's row for the active language's plural category of the count
  // (tag + "_ONE", "_OTHER", "_FEW", ...; "_OTHER" when the file has no row of that category),
  // formatted with the parameters, which the caller begins with the count as it should read.
  [[nodiscard]] static std::string Plural(std::string_view tag, double count, const Parameters& parameters);
  [[nodiscard]] std::string GetPluralTranslation(std::string_view tag, double count,
                                                 const Parameters& parameters) const;

  // A text that is not a valid format for the parameters given ("{" alone, "{2}" with two values)
  // raises fmt::format_error: a fault of the translation file.
  [[nodiscard]] std::string GetTranslation(std::string_view tag, const Parameters& parameters = {}) const;
  void SetLanguage(SystemLanguage language);
  // The flag of an app language; nullptr when the language is not one of them.
  [[nodiscard]] std::shared_ptr<engine::Sprite> GetLanguageFlag(SystemLanguage language) const;

  // Start-up steps, run by the constructor in this order.
  [[nodiscard]] bool ThingsAreValid() const;
  void SetInitLanguage();
  void FillTranslation();
  [[nodiscard]] bool TranslationFileHasProblems(const std::vector<std::string>& headers) const;

  [[nodiscard]] SystemLanguage activeLanguage() const { return activeLanguage_; }
  [[nodiscard]] SystemLanguage defaultLanguage() const { return settings_.defaultLanguage; }
  [[nodiscard]] const std::vector<SystemLanguage>& appLanguages() const { return settings_.appLanguages; }
  [[nodiscard]] const std::vector<std::shared_ptr<engine::Sprite>>& languageFlags() const {
    return settings_.languageFlags;
  }

  // Runs after every language change; may be empty.
  std::function<void()> OnLanguageChanged;

 private:
  // The class-wide instance; an empty one (no file) first when none exists.
  static Translate& Current();
  // The table's key: (key text, language). The string_view form lets a look-up hash the trimmed
  // tag without copying it.
  struct Key {
    std::string text;
    SystemLanguage language;
  };
  struct KeyView {
    std::string_view text;
    SystemLanguage language;
  };
  struct KeyHash {
    using is_transparent = void;
    [[nodiscard]] size_t operator()(const KeyView& key) const;
    [[nodiscard]] size_t operator()(const Key& key) const { return (*this)(KeyView{key.text, key.language}); }
  };
  struct KeyEqual {
    using is_transparent = void;
    template <class A, class B>
    [[nodiscard]] bool operator()(const A& a, const B& b) const {
      return a.language == b.language && std::string_view(a.text) == std::string_view(b.text);
    }
  };

  [[nodiscard]] bool IsAppLanguage(SystemLanguage language) const;
  void ReadRows(const std::vector<TranslationRow>& rows, const std::vector<std::string>& headers);

  engine::Platform platform_;
  Settings settings_;
  SystemLanguage activeLanguage_ = SystemLanguage::Unknown;
  std::unordered_map<Key, std::string, KeyHash, KeyEqual> translations_;

  static Translate* instance_;
};

// The bundle's translation file's text, or nothing when it cannot be read (the table then stays
// empty and warns "translationFile is null").
[[nodiscard]] std::optional<std::string> ReadTranslationFile(const engine::IAssets& bundle, std::string_view name);

}  // namespace localisation
