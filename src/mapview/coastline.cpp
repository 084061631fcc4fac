/*
 * Reads a coastline file into a region and its rings. Load fetches the bytes and Parse checks them
 * field by field through Reader, which only moves forward, so the reads must keep the file's
 * order. A broken rule throws FormatError, which Load catches, so a partly read coastline never
 * reaches the caller.
 */
#include "mapview/coastline.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/stored_file.h"

namespace mapview {
namespace {

constexpr std::array<char, 8> kMagic{'B', 'R', 'E', 'L', 'M', 'O', 'C', 'L'};
constexpr std::uint32_t kVersion = 1;
constexpr double kMicrodegrees = 1e-6;
// The real file is a few tens of kilobytes; anything far larger is not ours.
constexpr std::uintmax_t kMaxFileSize = 16U * 1024U * 1024U;

// Load catches this type alone; another exception, such as std::bad_alloc, passes through it.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads little-endian fields and fails on a short file instead of reading past its end.
class Reader {
 public:
  // Keeps a reference, so the string must outlive the reader.
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}

  std::uint32_t U32() {
    const auto* p = Take(4);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8U |
           static_cast<std::uint32_t>(p[2]) << 16U | static_cast<std::uint32_t>(p[3]) << 24U;
  }
  // The cast to signed comes before the scaling: 0xFFFFFFFF must give -0.000001 degrees, not about
  // 4295.
  double Degrees() { return static_cast<std::int32_t>(U32()) * kMicrodegrees; }
  GeoPosition Position() {
    const double longitude = Degrees();
    return {longitude, Degrees()};
  }
  bool Matches(const std::array<char, 8>& magic) { return std::memcmp(Take(magic.size()), magic.data(), magic.size()) == 0; }
  [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - offset_; }

 private:
  const unsigned char* Take(std::size_t count) {
    // Comparing with what remains, instead of adding count to the offset, cannot wrap around.
    if (Remaining() < count) throw FormatError("file ends early");
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data()) + offset_;
    offset_ += count;
    return p;
  }

  const std::string& bytes_;
  std::size_t offset_ = 0;
};

std::string ReadFile(const std::filesystem::path& path) {
  engine::StoredFile file = engine::ReadStoredFile(path, kMaxFileSize);
  if (file.status != engine::StoredFileStatus::Read) throw FormatError(std::string(engine::Describe(file.status)));
  // A member of a local is not moved implicitly, so without std::move the bytes would be copied.
  return std::move(file.bytes);
}

Coastline Parse(const std::string& bytes) {
  Reader reader(bytes);
  if (!reader.Matches(kMagic)) throw FormatError("not a coastline file");
  if (reader.U32() != kVersion) throw FormatError("unknown version");
  const GeoPosition southWest = reader.Position();
  const GeoPosition northEast = reader.Position();
  const GeoBounds region{southWest.longitude, southWest.latitude, northEast.longitude, northEast.latitude};
  if (!(region.west < region.east && region.south < region.north)) throw FormatError("empty region");

  constexpr std::size_t kPointBytes = 8;
  const std::uint32_t ringCount = reader.U32();
  std::vector<CoastRing> rings;
  for (std::uint32_t r = 0; r < ringCount; ++r) {
    const std::uint32_t pointCount = reader.U32();
    // The smallest ring is a triangle, three corners plus the repeated first point.
    if (pointCount < 4) throw FormatError("ring with fewer than 4 points");
    // Comes before reserve, so a damaged count cannot request a huge block of memory. With 39
    // bytes left, 39 / 8 gives 4 whole points and a count of 5 is refused.
    if (pointCount > reader.Remaining() / kPointBytes) throw FormatError("file ends early");
    CoastRing ring;
    ring.reserve(pointCount);
    for (std::uint32_t i = 0; i < pointCount; ++i) {
      ring.push_back(reader.Position());
      if (!region.Contains(ring.back())) throw FormatError("point outside the region");
    }
    // Exact comparison works here because equal stored integers convert to equal doubles.
    if (ring.front().longitude != ring.back().longitude || ring.front().latitude != ring.back().latitude) {
      throw FormatError("ring not closed");
    }
    rings.push_back(std::move(ring));
  }
  // Leftover bytes mean the counts and the data disagree, so the whole file is refused.
  if (reader.Remaining() != 0) throw FormatError("trailing bytes");
  return {region, std::move(rings)};
}

}  // namespace

Coastline::Coastline(GeoBounds region, std::vector<CoastRing> rings) : region_(region), rings_(std::move(rings)) {}

Coastline Coastline::Load(const std::filesystem::path& path) {
  try {
    return Parse(ReadFile(path));
  } catch (const FormatError& error) {
    engine::Log::Error("Coastline file " + path.string() + " not loaded (" + error.what() +
                       "); the offline map shows sea only");
    return {};
  }
}

}  // namespace mapview
