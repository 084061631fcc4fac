/*
 * Loads the app's texts into one table and answers look-ups by key and active language. The
 * constructor publishes the object as the class-wide instance, checks the settings, picks the
 * language and then reads the file, whose rows pass through SplitTranslationFile, the header check
 * and ReadRows. ReadRows fills gaps while loading, so a key with a text in at least one language
 * gets an entry for every column. Look-ups therefore need no fallback between languages: a key is
 * either found or comes back as its own text. The static calls reach the instance through Current.
 */
#include "localisation/translate.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <iterator>

#include "engine/log.h"
#include "engine/utf8.h"
#include "localisation/app_languages.h"
#include "localisation/pp.h"
#include "localisation/translate_text.h"
#include "localisation/translation_file.h"

namespace localisation {

namespace {

// The empty instance that Translate::This creates when asked before the scene made its own.
std::unique_ptr<Translate>& FallbackInstance() {
  static std::unique_ptr<Translate> fallback;
  return fallback;
}

// Trims Unicode white space from both ends of UTF-8 text.
std::string_view TrimWhiteSpace(std::string_view text) {
  // Both loops stop at bytes that don't decode, so damaged text is kept. With nothing but white
  // space, begin reaches the end, the second loop doesn't run and the result is empty. The result
  // is a view into the caller's text and must not outlive it.
  std::size_t begin = 0;
  while (begin < text.size()) {
    const engine::utf8::CodePoint c = engine::utf8::DecodeAt(text, begin);
    if (!c.valid || !engine::utf8::IsWhiteSpace(c.value)) break;
    begin += c.length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    const engine::utf8::CodePoint c = engine::utf8::DecodeBefore(text.substr(begin), end - begin);
    if (!c.valid || !engine::utf8::IsWhiteSpace(c.value)) break;
    end -= c.length;
  }
  return text.substr(begin, end - begin);
}

// Turns the two characters backslash and n into one line feed. In a\nb the match is at 1: "a" and
// a line feed are appended, start becomes 3, and "b" is appended after the loop.
std::string ReplaceEscapedLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t at = text.find("\\n"); at != std::string_view::npos; at = text.find("\\n", start)) {
    out.append(text.substr(start, at - start)).push_back('\n');
    start = at + 2;
  }
  out.append(text.substr(start));
  return out;
}

std::string Format(const std::string& text, const Translate::Parameters& parameters) {
  fmt::dynamic_format_arg_store<fmt::format_context> arguments;
  // The store copies strings by default; std::cref makes it keep references instead, which stay
  // valid because parameters outlives the vformat call.
  for (const std::string& parameter : parameters) arguments.push_back(std::cref(parameter));
  return fmt::vformat(text, arguments);
}

}  // namespace

Translate* Translate::instance_ = nullptr;

Translate::Translate(const engine::Platform& platform, Settings settings)
    : platform_(platform), settings_(std::move(settings)) {
  // Set before the check, so an instance with bad settings is still the current one: its table
  // stays empty and look-ups return their keys.
  instance_ = this;
  if (!ThingsAreValid()) return;
  SetInitLanguage();
  FillTranslation();
}

Translate::~Translate() {
  // A newer instance may have taken over the pointer, for example the scene's after the fallback;
  // the older one's end must not clear it.
  if (instance_ == this) instance_ = nullptr;
}

Translate* Translate::instance() { return instance_; }

Translate& Translate::Current() {
  // The constructor sets instance_, so it is not null below. An earlier fallback is destroyed only
  // after the new one is built, and its destructor then leaves the pointer alone.
  if (instance_ == nullptr) FallbackInstance() = std::make_unique<Translate>(engine::Platform{}, Settings{});
  return *instance_;
}

std::string Translate::This(std::string_view tag, const Parameters& parameters) {
  return Current().GetTranslation(tag, parameters);
}

std::string Translate::GetTranslation(std::string_view tag, const Parameters& parameters) const {
  // ReadRows stores keys exactly as the file has them, so only a key without white space around it
  // can match the trimmed tag.
  const std::string_view trimmed = TrimWhiteSpace(tag);
  // A blank tag comes back as given, with its white space.
  if (trimmed.empty()) return std::string(tag);
  const auto found = translations_.find(KeyView{trimmed, activeLanguage_});
  // A missing key shows up on screen as its own trimmed name.
  if (found == translations_.end()) return std::string(trimmed);
  // Without parameters the text is not a format, so its braces stay as written.
  if (parameters.empty()) return ReplaceEscapedLineBreaks(found->second);
  // Formatting comes first, so a backslash and n inside a parameter also become a line break.
  return ReplaceEscapedLineBreaks(Format(found->second, parameters));
}

std::string Translate::Plural(std::string_view tag, double count, const Parameters& parameters) {
  return Current().GetPluralTranslation(tag, count, parameters);
}

std::string Translate::GetPluralTranslation(std::string_view tag, double count, const Parameters& parameters) const {
  // The rules are the language's, whatever the device's region.
  const std::optional<AppLanguage> app = FindAppLanguage(activeLanguage_);
  engine::ICulture& culture = engine::SystemCulture();
  // When the active language is not an app language, as in an instance without a file, the
  // device's current culture supplies the rule.
  std::string category = culture.PluralCategory(count, app ? std::string(app->culture) : culture.Current());
  // The categories are ASCII words.
  std::transform(category.begin(), category.end(), category.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const std::string trimmed(TrimWhiteSpace(tag));
  // The tag is trimmed before the suffix is added, because GetTranslation trims only the ends of
  // the joined key. With tag "DAYS" and category "few" the key is "DAYS_FEW".
  const std::string exact = trimmed + "_" + category;
  if (translations_.contains(KeyView{exact, activeLanguage_})) return GetTranslation(exact, parameters);
  // When this row is missing too, the caller gets the suffixed key back, such as "DAYS_OTHER".
  return GetTranslation(trimmed + "_OTHER", parameters);
}

void Translate::SetLanguage(SystemLanguage language) {
  // Must come before the labels refresh, since their look-ups read it. The language is not checked
  // here: one without a column in the file makes look-ups return their keys.
  activeLanguage_ = language;
  // The enum's number is what gets stored, so renumbering SystemLanguage would change the meaning
  // of values already saved.
  if (platform_.settings != nullptr) platform_.settings->SetInt(PP::LANGUAGE, static_cast<int>(language));
  // A screen reader speaks the texts in their own language.
  if (platform_.accessibility != nullptr) platform_.accessibility->SetLanguage(LanguageCode(language));
  // A label may enable or disable others while it refreshes, so walk a copy.
  const std::vector<TranslateText*> labels = TranslateText::ActiveLabels();
  for (TranslateText* label : labels) label->Translate();
  // Runs last, when the labels already show the new language. It is still empty while the
  // constructor runs, so the initial choice does not call it.
  if (OnLanguageChanged) OnLanguageChanged();
}

std::shared_ptr<engine::Sprite> Translate::GetLanguageFlag(SystemLanguage language) const {
  const auto& languages = settings_.appLanguages;
  const auto found = std::find(languages.begin(), languages.end(), language);
  if (found == languages.end()) return nullptr;
  // Flags are matched to languages by position, so languageFlags needs an entry for each app
  // language; at() throws std::out_of_range when the list is too short.
  return settings_.languageFlags.at(static_cast<size_t>(std::distance(languages.begin(), found)));
}

bool Translate::ThingsAreValid() const {
  if (!settings_.translationFile) {
    engine::Log::Warning("translationFile is null");
    return false;
  }
  // The default is the last resort of SetInitLanguage, so it has to be a language the header check
  // will demand a column for.
  if (!IsAppLanguage(settings_.defaultLanguage)) {
    engine::Log::Error("appLanguages doesn't contain defaultLanguage");
    return false;
  }
  return true;
}

void Translate::SetInitLanguage() {
  SystemLanguage language = settings_.defaultLanguage;
  const std::optional<int> stored =
      platform_.settings != nullptr ? platform_.settings->GetInt(PP::LANGUAGE) : std::nullopt;
  if (stored && IsAppLanguage(static_cast<SystemLanguage>(*stored))) {
    language = static_cast<SystemLanguage>(*stored);
  } else {
    // A stored number that names none of the app's languages (a damaged or foreign value) would
    // show every label as its key: the start goes on as if nothing were stored, and replaces it.
    if (stored) {
      engine::Log::Warning(fmt::format(
          "The stored language {} is not one of the app's languages; the device's language is used", *stored));
    }
    if (platform_.device != nullptr) {
      const SystemLanguage device = LanguageFromLocale(platform_.device->PreferredLocale());
      if (IsAppLanguage(device)) language = device;
    }
  }
  // Going through SetLanguage also stores the choice, so a device language picked on the first
  // start is taken from the settings on the next.
  SetLanguage(language);
}

void Translate::FillTranslation() {
  if (!settings_.translationFile) return;
  const TranslationRows file = SplitTranslationFile(*settings_.translationFile);
  // An empty file gives no headers, and zero cells can't equal the number of app languages plus
  // one, so the check below rejects it.
  const std::vector<std::string> headers = file.rows.empty() ? std::vector<std::string>{} : file.rows.front().cells;
  if (TranslationFileHasProblems(headers)) return;
  // Rows come before the error report: those read ahead of a fault are still used.
  if (file.rows.size() >= 2) ReadRows(file.rows, headers);
  if (file.error) {
    // C++ keeps no stack trace, so the third part names the step that failed.
    engine::Log::Error(fmt::format("Error reading translationFile: Line={0}\n{1}\n{2}", file.errorLine, *file.error,
                                   "at Translate::FillTranslation"));
  }
}

bool Translate::TranslationFileHasProblems(const std::vector<std::string>& headers) const {
  // The extra column is the key's: three app languages need four header cells.
  if (headers.size() != settings_.appLanguages.size() + 1) {
    engine::Log::Error("Error reading translationFile: columns don't match with app languages");
    return true;
  }
  // Starts at 1 because the key column's heading may be anything. The order of the languages is
  // free too, since ReadRows maps columns by name.
  for (size_t i = 1; i < headers.size(); ++i) {
    const bool named = std::any_of(settings_.appLanguages.begin(), settings_.appLanguages.end(),
                                   [&](SystemLanguage language) { return LanguageName(language) == headers[i]; });
    if (!named) {
      engine::Log::Error("Error reading translationFile: couldn't find language '" + headers[i] + "'");
      return true;
    }
  }
  return false;
}

bool Translate::IsAppLanguage(SystemLanguage language) const {
  const auto& languages = settings_.appLanguages;
  return std::find(languages.begin(), languages.end(), language) != languages.end();
}

void Translate::ReadRows(const std::vector<TranslationRow>& rows, const std::vector<std::string>& headers) {
  // The language of each text column; the header check made sure every one names an app language.
  std::vector<SystemLanguage> columns;
  for (size_t i = 1; i < headers.size(); ++i) {
    columns.push_back(*std::find_if(settings_.appLanguages.begin(), settings_.appLanguages.end(),
                                    [&](SystemLanguage language) { return LanguageName(language) == headers[i]; }));
  }
  std::unordered_map<std::string, size_t> firstLines;
  // Row 0 is the header.
  for (size_t index = 1; index < rows.size(); ++index) {
    const TranslationRow& row = rows[index];
    const std::string& key = row.cells.front();
    const auto error = [&](const std::string& what) {
      engine::Log::Error(fmt::format("Error reading translationFile: Line={0}: {1}", row.line, what));
    };
    if (key.empty()) {
      error("the row has no key");
      continue;
    }
    // Also keeps the copy into texts below within bounds, as texts has one slot for each header
    // cell after the first.
    if (row.cells.size() > headers.size()) {
      error(fmt::format("{0} has {1} cells where the header has {2}", key, row.cells.size(), headers.size()));
      continue;
    }
    // The first row of a key wins. Rows rejected above are not recorded, so a later row with the
    // same key can still be used.
    if (const auto [first, added] = firstLines.try_emplace(key, row.line); !added) {
      engine::Log::Warning(fmt::format("translationFile: Line={0}: {1} was already on line {2}; this row is ignored",
                                       row.line, key, first->second));
      continue;
    }
    // A row written before its last languages were added has fewer cells: those texts are missing.
    std::vector<std::string> texts(columns.size());
    for (size_t i = 0; i + 1 < row.cells.size(); ++i) texts[i] = row.cells[i + 1];
    // Gives the column of the first language in the order that has a text, else the first column
    // with one, else nothing.
    const auto present = [&](std::initializer_list<SystemLanguage> order) -> std::optional<size_t> {
      for (const SystemLanguage language : order) {
        const auto at = std::find(columns.begin(), columns.end(), language);
        if (at != columns.end() && !texts[static_cast<size_t>(at - columns.begin())].empty())
          return static_cast<size_t>(at - columns.begin());
      }
      const auto any = std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
      return any != texts.end() ? std::optional<size_t>(static_cast<size_t>(any - texts.begin())) : std::nullopt;
    };
    // Portuguese decides which placeholders a key has, while English is preferred for filling gaps
    // further down.
    const std::optional<size_t> reference = present({SystemLanguage::Portuguese, SystemLanguage::English});
    if (!reference) {
      error(key + " has no text in any language");
      continue;
    }
    // A text whose placeholders differ from the key's own would drop or misplace a value.
    const std::vector<int> placeholders = Placeholders(texts[*reference]);
    // Marks texts already reported as errors, so that the filling loop doesn't warn about them
    // again.
    std::vector<bool> replaced(columns.size(), false);
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i].empty() || Placeholders(texts[i]) == placeholders) continue;
      error(fmt::format("the {0} text of {1} has other placeholders than the {2} one; it is not used",
                        LanguageName(columns[i]), key, LanguageName(columns[*reference])));
      texts[i].clear();
      replaced[i] = true;
    }
    // Always has a value: the reference text equals itself in placeholders, so the loop above
    // never clears it. If the reference is "{0} de {1}" and the English text has only "{0}",
    // English was cleared and another column's text is taken.
    const size_t fallback = *present({SystemLanguage::English, SystemLanguage::Portuguese});
    for (size_t i = 0; i < texts.size(); ++i) {
      if (!texts[i].empty()) continue;
      if (!replaced[i]) {
        engine::Log::Warning(fmt::format("translationFile: Line={0}: no {1} text for {2}; the {3} one is shown",
                                         row.line, LanguageName(columns[i]), key, LanguageName(columns[fallback])));
      }
      texts[i] = texts[fallback];
    }
    // Moves the texts out, so it needs its own loop after all copies from the fallback column are
    // made.
    for (size_t i = 0; i < texts.size(); ++i) translations_.try_emplace(Key{key, columns[i]}, std::move(texts[i]));
  }
}

// Mixes the language in so that one key's entries spread over different hashes. The Key overload
// forwards here, which the table relies on: a stored key and a view of the same text must hash
// alike.
size_t Translate::KeyHash::operator()(const KeyView& key) const {
  const size_t text = std::hash<std::string_view>{}(key.text);
  return text ^ (static_cast<size_t>(key.language) * 0x9E3779B97F4A7C15ULL + (text << 6U) + (text >> 2U));
}

std::optional<std::string> ReadTranslationFile(const engine::IAssets& bundle, std::string_view name) {
  std::optional<std::string> content = bundle.Read(name);
  // Nothing here differs from an empty text: that one passes the null check in ThingsAreValid and
  // fails at the header instead.
  if (!content) return std::nullopt;
  // Read as text: a UTF-8 byte-order mark is not part of the header.
  if (content->starts_with("\xEF\xBB\xBF")) content->erase(0, 3);
  return content;
}

}  // namespace localisation
