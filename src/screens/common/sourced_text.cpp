/*
 * Turns catalogue facts and the platform's clock into short display strings and translation keys,
 * with a fallback where the clock or the translations are absent.
 */
#include "screens/common/sourced_text.h"

#include <chrono>

#include "localisation/app_languages.h"
#include "localisation/translate.h"

namespace screens::sourced {

namespace API = catalogue::API;
using localisation::Translate;

int ThisYear(const engine::Platform& platform) {
  if (platform.clock == nullptr) return 0;
  const std::chrono::sys_seconds now{std::chrono::seconds{platform.clock->UnixSeconds()}};
  return static_cast<int>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(now)}.year());
}

std::string SourceLine(const API::Source& source, int thisYear) {
  const int year = source.Year();
  // The comparison is strict: in 2024 a source of 2019 shows its bare year and one of 2018 is
  // marked as reported. A thisYear of 0 fails the first test.
  const std::string when = thisYear > 0 && thisYear - year > kReportedAfterYears
                               ? Translate::This("SOURCE_REPORTED", {std::to_string(year)})
                               : std::to_string(year);
  return source.Host() + ", " + when;
}

std::string StatusWord(API::DockStatus status) { return Translate::This(API::TranslationKey(status)); }

std::string TopicCaption(API::NoteTopic topic) { return Translate::This(API::TranslationKey(topic)); }

std::string_view InterfaceLanguage() {
  const Translate* translate = Translate::instance();
  // A missing translator and an active language outside the app's list both end in "en".
  const std::optional<localisation::AppLanguage> entry =
      translate != nullptr ? localisation::FindAppLanguage(translate->activeLanguage()) : std::nullopt;
  return entry ? entry->code : std::string_view("en");
}

const char* KindKey(const API::Docks& dock) {
  switch (dock.type) {
    case API::DockType::Marina:
      return "DOCK_DETAIL_MARINA";
    case API::DockType::Quay:
      return "DOCK_DETAIL_QUAY";
    case API::DockType::Anchorage:
      return "DOCK_DETAIL_ANCHORAGE";
    // Harbour shares the shelter key with a value outside the four cases.
    case API::DockType::Harbour:
      break;
  }
  return "DOCK_DETAIL_SHELTER";
}

}  // namespace screens::sourced
