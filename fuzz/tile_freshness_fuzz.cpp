// A tile server's headers and the tile cache's ".meta" files. The input is lines: the status
// (200 or 304), the clock, then Cache-Control, Age, Expires, Date, Retry-After, ETag and
// Last-Modified; the whole input is also the ".meta" file of a cached tile. Whatever they say,
// freshness is a time at or after the clock or 0 (stale) and never wraps round, a wait is never
// negative, and facts the cache writes read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/testing/doubles/temp_data_folder.h"
#include "mapview/tile_disk_cache.h"
#include "mapview/tile_freshness.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::testing::TempDataFolder folder;
  const std::string_view bytes = fuzz::AsText(data, size);
  std::istringstream lines{std::string(bytes)};
  std::string line;
  const auto next = [&lines, &line]() -> const std::string& {
    if (!std::getline(lines, line)) line.clear();
    return line;
  };
  engine::HttpResponse response;
  response.result = engine::HttpResult::Success;
  response.status = next() == "304" ? 304 : 200;
  // A wall clock from the epoch to far past this century, as a device may have it.
  const std::int64_t now = std::llabs(std::strtoll(next().c_str(), nullptr, 10) % (std::int64_t{1} << 40));
  for (const char* header : {"cache-control", "age", "expires", "date", "retry-after", "etag", "last-modified"}) {
    response.headers[header] = next();
  }

  const mapview::TileFreshness held{"\"held\"", "Tue, 20 Oct 2015 07:28:00 GMT", 0};
  const mapview::TileFreshness facts = mapview::FreshnessOf(response, now, held);
  fuzz::Expect(facts.expires == 0 || facts.expires >= now, "fresh until a time not before now, or stale");
  if (const auto wait = mapview::RetryAfterSeconds(response, now)) fuzz::Expect(*wait >= 0.0, "no negative wait");
  (void)mapview::MayStore(response);

  fuzz::Clear(folder);
  fuzz::Write(folder, "t.png", "tile");
  fuzz::Write(folder, "t.png.meta", bytes);
  mapview::TileDiskCache cache(folder.Path(), 1 << 20);
  (void)cache.Freshness("t.png");
  cache.SetFreshness("t.png", facts);
  fuzz::Expect(cache.Freshness("t.png") == facts, "the facts the cache writes read back");
  return 0;
}
