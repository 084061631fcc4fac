// How long a tile is fresh and how long the provider asks the app to wait, from the answer's
// headers; and the disk cache keeping those facts beside its tiles.
#include "mapview/tile_freshness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "engine/testing/doubles/temp_data_folder.h"
#include "mapview/tile_disk_cache.h"

namespace mapview {
namespace {

constexpr std::int64_t kNow = 1'445'412'480;  // Wed, 21 Oct 2015 07:28:00 GMT

// The result is Success whatever the status, so a 304, 429 or 503 made here differs from a 200
// only by its status field. Header names are written in lower case, and the map compares them
// exactly.
engine::HttpResponse Answer(long status, std::map<std::string, std::string, std::less<>> headers) {
  engine::HttpResponse response;
  response.result = engine::HttpResult::Success;
  response.status = status;
  response.headers = std::move(headers);
  return response;
}

// Each expected value is an absolute time in seconds, with 0 for an answer that is stale on
// arrival. Where the answer has a Date, the lifetime is Expires less Date, counted from kNow:
// 08:28 less 07:58 gives 1800 s, although 08:28 is 3600 s past kNow.
TEST(TileFreshness, TheAnswersHeadersSayUntilWhenATileIsFresh) {
  const struct {
    const char* what;
    std::map<std::string, std::string, std::less<>> headers;
    std::int64_t expires;
  } cases[] = {
      {"max-age", {{"cache-control", "public, max-age=604800"}}, kNow + 604800},
      {"max-age less the age", {{"cache-control", "max-age=100"}, {"age", "30"}}, kNow + 70},
      {"older than max-age", {{"cache-control", "max-age=100"}, {"age", "300"}}, 0},
      {"max-age wins over Expires",
       {{"cache-control", "max-age=10"}, {"expires", "Thu, 22 Oct 2015 07:28:00 GMT"}},
       kNow + 10},
      {"Expires on the server's clock",
       {{"expires", "Wed, 21 Oct 2015 08:28:00 GMT"}, {"date", "Wed, 21 Oct 2015 07:58:00 GMT"}},
       kNow + 1800},
      {"Expires without a date", {{"expires", "Wed, 21 Oct 2015 07:29:00 GMT"}}, kNow + 60},
      {"an unreadable Expires", {{"expires", "0"}}, 0},
      {"no-cache", {{"cache-control", "no-cache, max-age=600"}}, 0},
      {"nothing said: a week", {}, kNow + 7 * 24 * 3600},
      {"the largest max-age saturates",
       {{"cache-control", "max-age=9223372036854775807"}},
       std::numeric_limits<std::int64_t>::max()},
      {"a negative max-age is stale", {{"cache-control", "max-age=-100"}}, 0},
      {"an unreadable max-age is stale", {{"cache-control", "max-age=soon"}}, 0},
  };
  // The row's name goes into the failure message, since all rows share this one expectation.
  for (const auto& c : cases) {
    EXPECT_EQ(FreshnessOf(Answer(200, c.headers), kNow).expires, c.expires) << c.what;
  }
}

TEST(TileFreshness, ValidatorsComeFromTheAnswerAndA304KeepsThoseItDoesNotRepeat) {
  const TileFreshness held{"\"v1\"", "Tue, 20 Oct 2015 07:28:00 GMT", 0};
  // A 200 brings a new tile, so its validators replace the held ones as a set: with no
  // Last-Modified in the answer, the held date is dropped rather than paired with the new ETag.
  const TileFreshness fresh = FreshnessOf(Answer(200, {{"etag", "\"v2\""}}), kNow, held);
  EXPECT_EQ(fresh.etag, "\"v2\"");
  EXPECT_EQ(fresh.lastModified, "");
  // A 304 has no validators here, so both come from held, while the expiry is worked out anew as
  // kNow + 5.
  const TileFreshness renewed = FreshnessOf(Answer(304, {{"cache-control", "max-age=5"}}), kNow, held);
  EXPECT_EQ(renewed.etag, held.etag);
  EXPECT_EQ(renewed.lastModified, held.lastModified);
  // The expiry second itself is already stale: with expires at kNow + 5, the tile is fresh at kNow
  // + 4 and no longer at kNow + 5.
  EXPECT_TRUE(renewed.FreshAt(kNow + 4));
  EXPECT_FALSE(renewed.FreshAt(kNow + 5));
  // The vectors are compared in order, so If-None-Match has to come before If-Modified-Since.
  EXPECT_EQ(held.ConditionalHeaders(),
            (std::vector<std::pair<std::string, std::string>>{{"If-None-Match", "\"v1\""},
                                                              {"If-Modified-Since", "Tue, 20 Oct 2015 07:28:00 GMT"}}));
  EXPECT_TRUE(TileFreshness{}.ConditionalHeaders().empty());
  EXPECT_FALSE(MayStore(Answer(200, {{"cache-control", "private, no-store"}})));
  EXPECT_TRUE(MayStore(Answer(200, {{"cache-control", "max-age=60"}})));
}

TEST(TileFreshness, RetryAfterIsSecondsOrADate) {
  EXPECT_EQ(RetryAfterSeconds(Answer(429, {{"retry-after", "120"}}), kNow), 120.0);
  // A date becomes the wait from kNow: 07:30 less 07:28 is 120 s. One already past gives 0, not a
  // negative wait.
  EXPECT_EQ(RetryAfterSeconds(Answer(503, {{"retry-after", "Wed, 21 Oct 2015 07:30:00 GMT"}}), kNow), 120.0);
  EXPECT_EQ(RetryAfterSeconds(Answer(503, {{"retry-after", "Wed, 21 Oct 2015 07:00:00 GMT"}}), kNow), 0.0);
  // Unreadable and missing headers both give no value, which a caller can tell from a wait of 0.
  EXPECT_EQ(RetryAfterSeconds(Answer(503, {{"retry-after", "soon"}}), kNow), std::nullopt);
  EXPECT_EQ(RetryAfterSeconds(Answer(503, {}), kNow), std::nullopt);
}

TEST(TileFreshness, TheDiskCacheKeepsTheFactsBesideItsTilesAndDropsThemWithThem) {
  const engine::testing::TempDataFolder data;
  const std::filesystem::path folder = data.Path() / "tiles";
  const std::vector<std::uint8_t> bytes(10, 7);
  const TileFreshness facts{"\"abc\"", "Tue, 20 Oct 2015 07:28:00 GMT", kNow + 60};
  {
    // The inner block destroys this cache before the folder is opened again, so what the second
    // one reports must have come from disk.
    TileDiskCache cache(folder, 25);
    cache.Store("a", bytes, facts);
    cache.Store("b", bytes);
    EXPECT_EQ(cache.Freshness("b"), TileFreshness{});
    // Gives facts to a tile already stored, without passing its bytes again.
    cache.SetFreshness("b", {"\"b2\"", "", kNow + 5});
    // Facts are not counted against the bound: two tiles of ten bytes fit in 25.
    EXPECT_TRUE(cache.Contains("a"));
  }
  TileDiskCache reopened(folder, 25);
  EXPECT_EQ(reopened.Freshness("a"), facts);
  EXPECT_EQ(reopened.Freshness("b"), (TileFreshness{"\"b2\"", "", kNow + 5}));
  // An unknown key reads as empty facts, just like a tile stored without them.
  EXPECT_EQ(reopened.Freshness("none"), TileFreshness{});
  reopened.Remove("a");
  EXPECT_FALSE(std::filesystem::exists(folder / "a.meta"));
  // A third tile pushes out the oldest, facts and all.
  reopened.Store("c", bytes, facts);
  // With "a" removed, "b" and "c" hold 20 bytes; "d" would make 30, over the bound of 25, so "b"
  // goes and 20 remain.
  reopened.Store("d", bytes, facts);
  EXPECT_FALSE(std::filesystem::exists(folder / "b"));
  EXPECT_FALSE(std::filesystem::exists(folder / "b.meta"));
  // Facts whose tile is gone are swept when the cache opens.
  std::filesystem::remove(folder / "c");
  // Only the constructor runs between the tile's removal and the checks, so the sweep must happen
  // there; "d" still has its tile and keeps its facts.
  const TileDiskCache swept(folder, 25);
  EXPECT_FALSE(std::filesystem::exists(folder / "c.meta"));
  EXPECT_TRUE(std::filesystem::exists(folder / "d.meta"));
}

}  // namespace
}  // namespace mapview
