/*
 * Works out from an answer's headers when a tile goes stale, whether it may be kept, and how long
 * the server asks the app to wait. FreshnessOf takes the expiry from the first source that
 * applies: no-cache, max-age less Age, Expires measured against Date, then the default; the result
 * is a time after now, or 0 for stale. The parsing helpers return none for text they can't read,
 * and their callers decide what that means. The caller passes the clock in as now, and nothing is
 * kept between calls.
 */
#include "mapview/tile_freshness.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <iterator>
#include <limits>
#include <string_view>

namespace mapview {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Strips blanks and quotes from both ends, then wants a number up to the end: a quoted 600 gives
// 600, while "60s", "-1", an empty text or a value beyond 64 bits gives none.
std::optional<std::int64_t> Seconds(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\"");
  const auto last = text.find_last_not_of(" \t\"");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, last - first + 1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// An HTTP date in the form every server sends ("Wed, 21 Oct 2015 07:28:00 GMT") as seconds since
// the epoch; read here, since the browser build has no libcurl to read it.
std::optional<std::int64_t> Date(const std::string& text) {
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string_view date(text);
  // "Www, DD Mmm YYYY HH:MM:SS GMT"
  if (date.size() != 29 || date[3] != ',' || date[4] != ' ' || date[7] != ' ' || date[11] != ' ' || date[16] != ' ' ||
      date[19] != ':' || date[22] != ':' || date.substr(25) != " GMT") {
    return std::nullopt;
  }
  const auto number = [&date](std::size_t at, std::size_t length) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(date.data() + at, date.data() + at + length, value);
    if (error != std::errc() || end != date.data() + at + length) return std::nullopt;
    return value;
  };
  const auto month = std::find(std::begin(kMonths), std::end(kMonths), date.substr(8, 3));
  const auto day = number(5, 2);
  const auto year = number(12, 4);
  const auto hour = number(17, 2);
  const auto minute = number(20, 2);
  const auto second = number(23, 2);
  if (month == std::end(kMonths) || !day || !year || !hour || !minute || !second || *hour > 23 || *minute > 59 ||
      *second > 60) {
    return std::nullopt;
  }
  const std::chrono::year_month_day ymd{std::chrono::year{*year},
                                        std::chrono::month{static_cast<unsigned>(month - std::begin(kMonths) + 1)},
                                        std::chrono::day{static_cast<unsigned>(*day)}};
  // sys_days would carry 30 Feb over into March, so a date that doesn't exist is refused first.
  // The weekday name isn't compared with the date.
  if (!ymd.ok()) return std::nullopt;
  const std::int64_t days = std::chrono::sys_days{ymd}.time_since_epoch().count();
  // 21 Oct 2015 is day 16729, so 07:28:00 on it gives 16729 * 86400 + 26880 = 1445412480.
  return days * 86400 + *hour * 3600 + *minute * 60 + *second;
}

// now + seconds, held at the largest time instead of wrapping round: a server's "max-age" may be
// any number. Both are at least 0.
std::int64_t SaturatingAdd(std::int64_t now, std::int64_t seconds) {
  return seconds > std::numeric_limits<std::int64_t>::max() - now ? std::numeric_limits<std::int64_t>::max()
                                                                  : now + seconds;
}

// maxAge is none when the header has no max-age at all, which differs from 0: that makes the tile
// stale at once.
struct CacheControl {
  std::optional<std::int64_t> maxAge;
  bool noCache = false;
  bool noStore = false;
};

CacheControl ParseCacheControl(const std::string& header) {
  CacheControl control;
  const std::string text = Lower(header);
  std::size_t start = 0;
  while (start <= text.size()) {
    // The last directive has no comma after it, so npos becomes the text's length; start then
    // lands one past the end and the loop stops. "Public, max-age=600" gives "public" and
    // "max-age=600". Of two max-age directives the later one counts.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::string_view directive(text.data() + start, comma - start);
    while (!directive.empty() && directive.front() == ' ') directive.remove_prefix(1);
    while (!directive.empty() && directive.back() == ' ') directive.remove_suffix(1);
    if (directive == "no-cache") control.noCache = true;
    if (directive == "no-store") control.noStore = true;
    // An unreadable max-age (negative, not a number) makes the answer stale, as RFC 9111 asks.
    if (directive.rfind("max-age=", 0) == 0) control.maxAge = Seconds(directive.substr(8)).value_or(0);
    start = comma + 1;
  }
  return control;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> TileFreshness::ConditionalHeaders() const {
  std::vector<std::pair<std::string, std::string>> headers;
  if (!etag.empty()) headers.emplace_back("If-None-Match", etag);
  if (!lastModified.empty()) headers.emplace_back("If-Modified-Since", lastModified);
  return headers;
}

TileFreshness FreshnessOf(const engine::HttpResponse& response, std::int64_t now, const TileFreshness& held) {
  TileFreshness freshness;
  freshness.etag = response.Header("etag");
  freshness.lastModified = response.Header("last-modified");
  // Only a 304 speaks of the copy held; validators of an older tile must not be attached to a new
  // picture.
  if (response.status == 304) {
    if (freshness.etag.empty()) freshness.etag = held.etag;
    if (freshness.lastModified.empty()) freshness.lastModified = held.lastModified;
  }
  const CacheControl control = ParseCacheControl(response.Header("cache-control"));
  if (control.noCache) {
    freshness.expires = 0;
  } else if (control.maxAge) {
    // A missing or unreadable Age counts as 0. With max-age 600 and Age 200 the tile stays fresh
    // until now + 400; from Age 600 on it is stale.
    const std::int64_t age = Seconds(response.Header("age")).value_or(0);
    freshness.expires = *control.maxAge > age ? SaturatingAdd(now, *control.maxAge - age) : 0;
  } else if (const auto expires = Date(response.Header("expires"))) {
    // Measured against the server's own clock when it gives one, so a skewed device clock does not matter.
    const std::int64_t serverNow = Date(response.Header("date")).value_or(now);
    // Only the span between the server's two times is used: Expires 300 seconds after Date gives
    // the device's now + 300, whatever that clock shows.
    freshness.expires = *expires > serverNow ? now + (*expires - serverNow) : 0;
  } else if (!response.Header("expires").empty()) {
    freshness.expires = 0;  // an unreadable Expires means already expired
  } else {
    freshness.expires = now + TileFreshness::kDefaultSeconds;
  }
  return freshness;
}

bool MayStore(const engine::HttpResponse& response) {
  return !ParseCacheControl(response.Header("cache-control")).noStore;
}

std::optional<double> RetryAfterSeconds(const engine::HttpResponse& response, std::int64_t now) {
  const std::string header = response.Header("retry-after");
  // A date fails in Seconds at its first letter, so the two forms can't be confused. A date
  // already past gives a wait of 0, not none.
  if (const auto seconds = Seconds(header)) return static_cast<double>(*seconds);
  if (const auto date = Date(header)) return static_cast<double>(std::max<std::int64_t>(0, *date - now));
  return std::nullopt;
}

}  // namespace mapview
