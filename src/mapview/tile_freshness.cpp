/*
 * Turns the headers of a tile server's answer into an expiry time, the validators for the next
 * request, a yes or no to storing, and a wait before retrying. FreshnessOf and MayStore read
 * Cache-Control through the same parser, while Seconds and Date give none for text they cannot
 * read, so a caller can fall through to its next choice. Nothing is kept between calls: the
 * current time and the copy held are passed in.
 */
#include "mapview/tile_freshness.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace mapview {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Trims spaces, tabs and quotes, then wants digits to the end: "\"60\"" gives 60, while "60s",
// "-5" and a number too big for 64 bits give none.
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

// An HTTP date ("Wed, 21 Oct 2015 07:28:00 GMT") as seconds since the epoch.
std::optional<std::int64_t> Date(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const time_t parsed = curl_getdate(text.c_str(), nullptr);
  // curl_getdate answers -1 for text it cannot read, so a date before 1970 counts as unreadable
  // too.
  if (parsed < 0) return std::nullopt;
  return static_cast<std::int64_t>(parsed);
}

struct CacheControl {
  std::optional<std::int64_t> maxAge;
  bool noCache = false;
  bool noStore = false;
};

CacheControl ParseCacheControl(const std::string& header) {
  CacheControl control;
  const std::string text = Lower(header);
  std::size_t start = 0;
  // The last directive ends at the text's size, which puts start one past it and ends the loop; an
  // empty header makes one pass and sets nothing.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::string_view directive(text.data() + start, comma - start);
    while (!directive.empty() && directive.front() == ' ') directive.remove_prefix(1);
    while (!directive.empty() && directive.back() == ' ') directive.remove_suffix(1);
    if (directive == "no-cache") control.noCache = true;
    if (directive == "no-store") control.noStore = true;
    // A later max-age replaces an earlier one, even when its value is unreadable and leaves none.
    if (directive.rfind("max-age=", 0) == 0) control.maxAge = Seconds(directive.substr(8));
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

// The first rule that applies wins: no-cache, then max-age, then Expires, then the default week.
TileFreshness FreshnessOf(const engine::HttpResponse& response, std::int64_t now, const TileFreshness& held) {
  TileFreshness freshness;
  freshness.etag = response.Header("etag");
  freshness.lastModified = response.Header("last-modified");
  if (response.status == 304) {
    if (freshness.etag.empty()) freshness.etag = held.etag;
    if (freshness.lastModified.empty()) freshness.lastModified = held.lastModified;
  }
  const CacheControl control = ParseCacheControl(response.Header("cache-control"));
  if (control.noCache) {
    freshness.expires = 0;
  } else if (control.maxAge) {
    const std::int64_t age = Seconds(response.Header("age")).value_or(0);
    // With max-age=600, Age 100 and now 1000 the tile expires at 1500; an Age of 600 or more makes
    // it stale at once.
    freshness.expires = *control.maxAge > age ? now + (*control.maxAge - age) : 0;
  } else if (const auto expires = Date(response.Header("expires"))) {
    // Measured against the server's own clock when it gives one, so a skewed device clock does not matter.
    const std::int64_t serverNow = Date(response.Header("date")).value_or(now);
    // Expires 5000 with Date 4000 leaves 1000 seconds, so at a local 4300 the tile expires at
    // 5300.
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
  if (const auto seconds = Seconds(header)) return static_cast<double>(*seconds);
  // A date already past gives a wait of 0, not none.
  if (const auto date = Date(header)) return static_cast<double>(std::max<std::int64_t>(0, *date - now));
  return std::nullopt;
}

}  // namespace mapview
