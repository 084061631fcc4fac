// How long a downloaded tile may be shown before it is asked for again, and how the server asks
// the app to wait, from the answer's HTTP headers (RFC 9111 for a private cache, RFC 9110 for
// Retry-After). Times are wall-clock seconds since the epoch, since the cache outlives the run.
//
// Freshness: Cache-Control max-age (less the answer's Age), else Expires, else a default week
// (tile servers' usage policies ask clients to keep tiles at least that long when unsaid);
// no-cache and must-revalidate with max-age=0 make the tile stale at once, to be revalidated with
// its ETag (If-None-Match) or Last-Modified (If-Modified-Since) before each use of the network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/http/http_client.h"

namespace mapview {

struct TileFreshness {
  static constexpr std::int64_t kDefaultSeconds = 7 * 24 * 3600;

  std::string etag;
  std::string lastModified;
  std::int64_t expires = 0;  // fresh while now < expires; 0: stale

  [[nodiscard]] bool FreshAt(std::int64_t now) const { return now < expires; }
  // The headers that make a request conditional on the copy held.
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> ConditionalHeaders() const;
  bool operator==(const TileFreshness&) const = default;
};

// What the answer says of the tile it carries (200) or confirms (304). A 304 without validators of
// its own keeps those of the copy held (`held`).
[[nodiscard]] TileFreshness FreshnessOf(const engine::HttpResponse& response, std::int64_t now,
                                        const TileFreshness& held = {});
// Cache-Control no-store: the tile may be shown but not written to the disk cache.
[[nodiscard]] bool MayStore(const engine::HttpResponse& response);
// The wait Retry-After asks for, in seconds from now (delta-seconds or an HTTP date); none when the
// answer has no readable one.
[[nodiscard]] std::optional<double> RetryAfterSeconds(const engine::HttpResponse& response, std::int64_t now);

}  // namespace mapview
