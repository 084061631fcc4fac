/*
 * Checks that a binary coastline file loads into closed rings inside a region. The first test
 * reads the committed file and asks whether known places fall on land or in the sea. The others
 * write damaged copies of its bytes to a temporary folder, or name a path with no usable file, and
 * expect an empty coastline. The byte offsets used for the damage must match the layout of the
 * committed file.
 */
#include "mapview/coastline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/log.h"
#include "engine/testing/doubles/temp_data_folder.h"

namespace mapview {
namespace {

std::string RealFileBytes() {
  // Binary mode keeps line-ending translation from changing bytes and shifting offsets. A file
  // that fails to open yields an empty string, which the size check in the damage test catches.
  std::ifstream in(BRELMO_COASTLINE_FILE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CoastlineTest, TheCommittedFileHoldsTheIslandsAsClosedRings) {
  // Created before Load so that it is listening when the file is read.
  engine::LogCapture log;
  const Coastline coastline = Coastline::Load(BRELMO_COASTLINE_FILE);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  ASSERT_FALSE(coastline.Empty());

  const GeoBounds& region = coastline.Region();
  EXPECT_NEAR(region.west, -17.40, 1e-6);
  EXPECT_NEAR(region.east, -16.10, 1e-6);
  EXPECT_NEAR(region.south, 32.30, 1e-6);
  EXPECT_NEAR(region.north, 33.20, 1e-6);

  std::size_t points = 0;
  for (const CoastRing& ring : coastline.Rings()) {
    // The smallest closed ring is a triangle with its first point repeated, which makes four
    // points.
    ASSERT_GE(ring.size(), 4U);
    EXPECT_EQ(ring.front().longitude, ring.back().longitude);
    EXPECT_EQ(ring.front().latitude, ring.back().latitude);
    for (const GeoPosition& p : ring) ASSERT_TRUE(region.Contains(p)) << p.longitude << ", " << p.latitude;
    points += ring.size();
  }
  EXPECT_GT(points, 1000U);

  // Madeira, Porto Santo and the Desertas each have a ring around a point of their own.
  const auto inside = [&](GeoPosition p) {
    // Even-odd rule: a ray runs east from p, and each ring edge it crosses flips the flag. An odd
    // number of crossings means p is inside.
    bool odd = false;
    for (const CoastRing& ring : coastline.Rings()) {
      for (std::size_t i = 1; i < ring.size(); ++i) {
        const GeoPosition& a = ring[i - 1];
        const GeoPosition& b = ring[i];
        // An edge counts only if its ends lie on different sides of p's latitude, so the division
        // never meets a zero height and a shared corner is not counted twice. For an edge from
        // (-17, 32) to (-16, 33) and p at latitude 32.5, the crossing is at longitude -16.5.
        if ((a.latitude > p.latitude) != (b.latitude > p.latitude) &&
            p.longitude < a.longitude + (p.latitude - a.latitude) * (b.longitude - a.longitude) / (b.latitude - a.latitude)) {
          odd = !odd;
        }
      }
    }
    return odd;
  };
  EXPECT_TRUE(inside({-16.9431, 32.7587}));   // Pico Ruivo, Madeira
  EXPECT_TRUE(inside({-16.34, 33.07}));       // Porto Santo
  EXPECT_TRUE(inside({-16.505, 32.52}));      // Deserta Grande
  EXPECT_FALSE(inside({-16.91, 32.62}));      // the bay off Funchal
  EXPECT_FALSE(inside({-16.70, 32.95}));      // the channel to Porto Santo
}

class DamagedCoastlineTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& bytes) const {
    const auto path = folder_.Path() / "coastline.bin";
    // The temporary stream is destroyed at the end of this statement, so the bytes are flushed
    // before the path is returned. Each call replaces the same file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  engine::testing::TempDataFolder folder_;
};

// Writes the lowest byte first: the value 2 at offset 8 becomes the bytes 2, 0, 0, 0. The string
// must already reach offset + 3.
void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFFU);
}

TEST_F(DamagedCoastlineTest, ABadFileIsLoggedAndLeavesTheMapAllSea) {
  const std::string real = RealFileBytes();
  // Keeps the patches below in range; the furthest one touches byte 39.
  ASSERT_GT(real.size(), 100U);
  // A byte offset, not a count. The first ring's point count follows at 32 and its first point at
  // 36.
  constexpr std::size_t kRingCount = 28;
  constexpr std::size_t kFirstPoint = kRingCount + 8;
  struct Damage {
    const char* name;
    std::function<std::string()> bytes;
  };
  // Each case builds its bytes when called and patches its own copy, so damages do not add up. In
  // the unclosed ring, flipping one bit of the first point is enough to make it differ from the
  // last.
  const Damage damages[] = {
      {"empty", [] { return std::string(); }},
      {"cut short", [&] { return real.substr(0, real.size() / 2); }},
      {"one byte short", [&] { return real.substr(0, real.size() - 1); }},
      {"trailing bytes", [&] { return real + "x"; }},
      {"wrong magic", [&] { std::string b = real; b[0] = 'X'; return b; }},
      {"other version", [&] { std::string b = real; PutU32(b, 8, 2); return b; }},
      {"huge ring count", [&] { std::string b = real; PutU32(b, kRingCount, 0xFFFFFFFFU); return b; }},
      {"huge point count", [&] { std::string b = real; PutU32(b, kRingCount + 4, 0x7FFFFFFFU); return b; }},
      {"point off the region", [&] { std::string b = real; PutU32(b, kFirstPoint, 0); return b; }},
      {"ring not closed", [&] { std::string b = real; b[kFirstPoint] ^= 1; return b; }},
  };
  for (const Damage& damage : damages) {
    // A new capture for each case starts the error count at zero again.
    engine::LogCapture log;
    const Coastline coastline = Coastline::Load(Write(damage.bytes()));
    EXPECT_TRUE(coastline.Empty()) << damage.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << damage.name;
  }
}

TEST_F(DamagedCoastlineTest, AMissingFileIsLogged) {
  engine::LogCapture log;
  const auto path = folder_.Path() / "absent.bin";
  EXPECT_TRUE(Coastline::Load(path).Empty());
  // Must stop the test on failure, since the next line reads the first entry.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Entries().front().text.find(path.string()), std::string::npos);
  // A folder given in place of a file must end the same way, as an empty coastline.
  EXPECT_TRUE(Coastline::Load(folder_.Path()).Empty());
}

}  // namespace
}  // namespace mapview
