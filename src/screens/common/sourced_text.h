// The texts that show where a catalogue fact comes from and how recent it is: the source's host
// and year ("noonsite.com, 2021"), marked "reported 2017" once it is more than five years old;
// the status word and topic caption of a dock's facts; and the catalogue text in the interface's
// language.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/api.h"
#include "engine/platform.h"

namespace screens::sourced {

// A fact this many years older than this year is shown as reported then.
inline constexpr int kReportedAfterYears = 5;

// The calendar year (UTC) of the platform's wall clock; 0 without a clock.
[[nodiscard]] int ThisYear(const engine::Platform& platform);
// "noonsite.com, 2021", or "noonsite.com, reported 2016" for a fact older than five years (thisYear
// 0: never marked).
[[nodiscard]] std::string SourceLine(const catalogue::API::Source& source, int thisYear);
[[nodiscard]] std::string StatusWord(catalogue::API::DockStatus status);
[[nodiscard]] std::string TopicCaption(catalogue::API::NoteTopic topic);
// The interface's language code for catalogue texts ("pt", "en", ...).
[[nodiscard]] std::string_view InterfaceLanguage();
// The translation key of the dock's kind under its name.
[[nodiscard]] const char* KindKey(const catalogue::API::Docks& dock);

}  // namespace screens::sourced
