// The tile decoder's worker: order, thread, and jobs dropped before and while they run.
#include "mapview/tile_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "support/held_decode.h"

namespace mapview {
namespace {

using namespace std::chrono_literals;

using testing::HeldDecode;

// A texture as wide as the first byte; a first byte of 0 is not a picture.
std::shared_ptr<engine::Sprite> WidthFromFirstByte(std::span<const std::uint8_t> bytes) {
  if (bytes[0] == 0) return nullptr;
  return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(bytes[0], 1));
}

// Polls, since results may come in several batches, and adds up what each TakeFinished gives. It
// can return more than count when a batch runs over, and fewer when five seconds pass, so callers
// check the size before they index.
std::vector<TileDecoder::Result> TakeUntil(TileDecoder& decoder, std::size_t count) {
  std::vector<TileDecoder::Result> results;
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (results.size() < count && std::chrono::steady_clock::now() < deadline) {
    for (auto& result : decoder.TakeFinished()) results.push_back(std::move(result));
    std::this_thread::sleep_for(1ms);
  }
  return results;
}

TEST(TileDecoderTest, DecodesOnItsOwnThreadInTheOrderJobsCame) {
  HeldDecode decode(WidthFromFirstByte, true);
  TileDecoder decoder(decode.Function());
  std::vector<TileDecoder::JobId> jobs;
  // The 0 in second place fails to decode; it still gets a result in its turn, with a null sprite,
  // and the jobs behind it go on.
  for (const std::uint8_t width : {3, 0, 5, 7}) jobs.push_back(decoder.Submit({width, 42}));

  const auto results = TakeUntil(decoder, 4);
  ASSERT_EQ(results.size(), 4U);
  const std::uint8_t widths[] = {3, 0, 5, 7};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(results[i].job, jobs[i]);
    EXPECT_EQ(results[i].bytes, (std::vector<std::uint8_t>{widths[i], 42})) << "the bytes come back with the picture";
    if (widths[i] == 0) {
      EXPECT_EQ(results[i].sprite, nullptr);
    } else {
      ASSERT_NE(results[i].sprite, nullptr);
      EXPECT_EQ(results[i].sprite->texture->Width(), widths[i]);
    }
  }
  const auto threads = decode.Threads();
  ASSERT_EQ(threads.size(), 1U);
  EXPECT_NE(*threads.begin(), std::this_thread::get_id());
  EXPECT_TRUE(decoder.TakeFinished().empty());
}

TEST(TileDecoderTest, DroppedJobsAreNeverHandedOut) {
  HeldDecode decode(WidthFromFirstByte);
  TileDecoder decoder(decode.Function());
  const TileDecoder::JobId running = decoder.Submit({4});
  // Until the decode of 4 has begun, the worker might not have taken it, and the drop below would
  // hit a queued job instead of a running one; 4 would then be missing from Seen.
  ASSERT_TRUE(decode.WaitForCalls(1));
  const TileDecoder::JobId queued = decoder.Submit({6});
  const TileDecoder::JobId kept = decoder.Submit({8});
  decoder.Drop(running);
  decoder.Drop(queued);
  // Both drops come before the gate opens, so neither job can have finished by the time it is
  // dropped.
  decode.Open();

  const auto results = TakeUntil(decoder, 1);
  ASSERT_EQ(results.size(), 1U);
  EXPECT_EQ(results[0].job, kept);
  // A result that should not come cannot be waited for, so the test allows 20 ms for a stray one
  // to turn up.
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(decoder.TakeFinished().empty());
  // The queued job was never decoded; the running one was, and its picture is gone.
  EXPECT_EQ(decode.Seen(), (std::vector<std::uint8_t>{4, 8}));
  const std::shared_ptr<engine::Sprite> keptSprite = results[0].sprite;
  ASSERT_NE(keptSprite, nullptr);
  EXPECT_EQ(keptSprite->texture->Width(), 8);
}

TEST(TileDecoderTest, ADecoderEndingMidJobWaitsForItAndKeepsNothing) {
  HeldDecode decode(WidthFromFirstByte);
  {
    // Declared first, so it is still running when the decoder ends.
    std::jthread opener;
    TileDecoder decoder(decode.Function());
    decoder.Submit({4});
    ASSERT_TRUE(decode.WaitForCalls(1));
    decoder.Submit({6});
    // This thread is about to block in the decoder's destructor, so another has to open the gate.
    // The pause makes it likely that the destructor is already waiting by then.
    opener = std::jthread([&] {
      std::this_thread::sleep_for(20ms);
      decode.Open();
    });
  }
  EXPECT_EQ(decode.Seen(), std::vector<std::uint8_t>{4});
  EXPECT_TRUE(decode.AllFreed());
}

TEST(TileDecoderTest, JobsOfTheirOwnRunOnAsManyWorkersAsGivenAndDropAlike) {
  HeldDecode decode(WidthFromFirstByte);
  // The decode function is empty because each job here brings its own callable. True asks for
  // workers, 3 says how many.
  TileDecoder decoder({}, true, 3);
  // Each job makes its picture through the held decode, so the test sees the workers it runs on.
  const auto job = [&](std::uint8_t width) { return decoder.Submit([&decode, width] { return decode.Function()({&width, 1}); }); };
  std::vector<TileDecoder::JobId> jobs;
  for (const std::uint8_t width : {1, 2, 3, 4, 5, 6}) jobs.push_back(job(width));
  ASSERT_TRUE(decode.WaitForCalls(3));
  // WaitForCalls is satisfied at three; the pause gives a fourth call time to show if a job ran
  // without a free worker.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(decode.Calls(), 3U) << "three workers, each holding one";
  decoder.Drop(jobs[0]);  // running
  decoder.Drop(jobs[4]);  // queued
  decode.Open();
  auto results = TakeUntil(decoder, 4);
  // Three workers finish in no fixed order, so the results are put back in the order of their ids,
  // which grow as jobs are submitted.
  std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return a.job < b.job; });
  ASSERT_EQ(results.size(), 4U);
  // Six jobs less indexes 0 and 4. Job i was given width i + 1, so index 3 must come back 4 wide.
  const std::size_t kept[] = {1, 2, 3, 5};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(results[i].job, jobs[kept[i]]);
    ASSERT_NE(results[i].sprite, nullptr);
    EXPECT_EQ(results[i].sprite->texture->Width(), static_cast<int>(kept[i] + 1));
  }
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(decoder.TakeFinished().empty());
  EXPECT_EQ(decode.Calls(), 5U) << "the dropped queued job was never made";
  const auto threads = decode.Threads();
  EXPECT_EQ(threads.size(), 3U);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0U);
}

TEST(TileDecoderTest, NoThreadUntilTheFirstJob) {
  HeldDecode decode(WidthFromFirstByte, true);
  { TileDecoder unused(decode.Function()); }
  EXPECT_TRUE(decode.Threads().empty());
}

TEST(TileDecoderTest, WithoutAWorkerJobsAreDecodedAtOnceOnTheCallersThreadAndHandedOutAlike) {
  HeldDecode decode(WidthFromFirstByte, true);
  // With false, Submit decodes before it returns, so the results are ready without polling.
  TileDecoder decoder(decode.Function(), false);
  const TileDecoder::JobId first = decoder.Submit({3, 42});
  const TileDecoder::JobId dropped = decoder.Submit({4, 42});
  const TileDecoder::JobId last = decoder.Submit({0, 42});
  // This job is already decoded and only waits to be handed out; Drop has to take its finished
  // result away.
  decoder.Drop(dropped);
  const auto results = decoder.TakeFinished();
  ASSERT_EQ(results.size(), 2U);
  EXPECT_EQ(results[0].job, first);
  ASSERT_NE(results[0].sprite, nullptr);
  EXPECT_EQ(results[0].sprite->texture->Width(), 3);
  EXPECT_EQ(results[1].job, last);
  EXPECT_EQ(results[1].sprite, nullptr);
  EXPECT_EQ(decode.Threads(), (std::set<std::thread::id>{std::this_thread::get_id()}));
  EXPECT_TRUE(decoder.TakeFinished().empty());
}

}  // namespace
}  // namespace mapview
