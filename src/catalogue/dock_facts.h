// What sources say about a dock, each fact with the address of the page that says it and the date
// the page shows: the dock's kind, its status (open, under works, closed, in ruins) and its notes
// by topic. Optional in the catalogue file: a dock without them has none. Texts are LocalText.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/local_text.h"

namespace catalogue::API {

enum class DockType : int32_t { Marina = 0, Harbour = 1, Quay = 2, Anchorage = 3 };
enum class DockStatus : int32_t { Open = 0, Works = 1, Closed = 2, Ruined = 3 };
enum class NoteTopic : int32_t {
  Radio = 0,
  Berths = 1,
  Approach = 2,
  Anchoring = 3,
  Formalities = 4,
  Fuel = 5,
  Services = 6,
  Prices = 7,  // as visitors reported them
};

// Where a fact comes from: an http or https address and the date the page shows ("2021",
// "2021-10" or "2021-10-18").
struct Source {
  std::string address;
  std::string date;

  [[nodiscard]] bool empty() const { return address.empty(); }
  // The page's host without "www." ("noonsite.com"); empty when the address has none.
  [[nodiscard]] std::string Host() const;
  // The year of the date; 0 without one.
  [[nodiscard]] int Year() const;
};

struct StatusFact {
  DockStatus value = DockStatus::Open;
  LocalText text;
  Source source;
};

struct DockNote {
  NoteTopic topic = NoteTopic::Radio;
  LocalText text;
  Source source;
};

// A date the catalogue accepts for a source: YYYY, YYYY-MM or YYYY-MM-DD, a real day.
[[nodiscard]] bool IsSourceDate(std::string_view text);
// An address a source may have: http:// or https:// with a host, no spaces or control characters.
[[nodiscard]] bool IsSourceAddress(std::string_view text);

}  // namespace catalogue::API
