/*
 * Writes a text as one framed binary message and reads it back. The encoder appends the records
 * front to back; the decoder walks them in the same order through a reader that owns the position,
 * so the order of its calls is the format itself. The first missing byte or unexpected value ends
 * decoding with NrbfFormatError, and no partial text is returned.
 */
#include "catalogue/nrbf_string_record.h"

#include <cstdint>
#include <limits>

namespace catalogue {

namespace {

constexpr uint8_t kSerializedStreamHeader = 0;
constexpr uint8_t kBinaryObjectString = 6;
constexpr uint8_t kMessageEnd = 11;
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;

void PutInt32(std::string& out, int32_t value) {
  // Lowest byte first: 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF. Shifting the unsigned
  // copy keeps the sign out of the shift.
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFFU));
}

// Reads the message front to back; every read checks that the bytes are there.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  uint8_t Byte() {
    if (position_ >= bytes_.size()) throw NrbfFormatError("the data ends early");
    return static_cast<uint8_t>(bytes_[position_++]);
  }

  int32_t Int32() {
    uint32_t bits = 0;
    // The byte is widened to unsigned before the shift, since moving a high byte up by 24 would
    // not fit a signed int.
    for (int shift = 0; shift < 32; shift += 8) bits |= static_cast<uint32_t>(Byte()) << shift;
    return static_cast<int32_t>(bits);
  }

  // At most five bytes, low bits first, high bit set on every byte but the last.
  std::size_t Length() {
    uint64_t value = 0;
    // Five groups of seven bits reach bit 34, so the sum is kept in 64 bits and checked against
    // the int32 maximum afterwards. AC 02 gives 44 + (2 << 7) = 300. A value too large, or a fifth
    // byte with its high bit set, ends at the throw below.
    for (int shift = 0; shift < 35; shift += 7) {
      const uint8_t byte = Byte();
      value |= static_cast<uint64_t>(byte & 0x7FU) << shift;
      if ((byte & 0x80U) == 0) {
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) break;
        return static_cast<std::size_t>(value);
      }
    }
    throw NrbfFormatError("the text length is not a valid 7-bit encoded count");
  }

  std::string_view Bytes(std::size_t count) {
    // position_ never passes the size, so the subtraction cannot wrap, whereas position_ + count
    // could for a huge count.
    if (count > bytes_.size() - position_) throw NrbfFormatError("the data ends early");
    const std::string_view part = bytes_.substr(position_, count);
    position_ += count;
    return part;
  }

  void Expect(uint8_t expected, const char* what) {
    if (Byte() != expected) throw NrbfFormatError(what);
  }

  void ExpectInt32(int32_t expected, const char* what) {
    if (Int32() != expected) throw NrbfFormatError(what);
  }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

}  // namespace

std::string EncodeNrbfString(std::string_view text) {
  std::string out;
  // The frame takes at most 28 bytes: 17 for the header, 5 for the string record's type and id, up
  // to 5 for the length and 1 for the end.
  out.reserve(text.size() + 28);
  out.push_back(static_cast<char>(kSerializedStreamHeader));
  PutInt32(out, kRootId);
  PutInt32(out, kHeaderId);
  PutInt32(out, kMajorVersion);
  PutInt32(out, kMinorVersion);
  out.push_back(static_cast<char>(kBinaryObjectString));
  PutInt32(out, kRootId);
  auto length = static_cast<uint32_t>(text.size());
  // Low seven bits first, with the high bit meaning that more follow: 300 is written as AC 02.
  // Lengths under 128, zero included, skip the loop and take one byte.
  while (length >= 0x80U) {
    out.push_back(static_cast<char>((length & 0x7FU) | 0x80U));
    length >>= 7U;
  }
  out.push_back(static_cast<char>(length));
  out.append(text);
  out.push_back(static_cast<char>(kMessageEnd));
  return out;
}

std::string DecodeNrbfString(std::string_view bytes) {
  Reader reader(bytes);
  reader.Expect(kSerializedStreamHeader, "the serialization header is missing");
  // Any root id is accepted, as long as the string record below carries the same one.
  const int32_t rootId = reader.Int32();
  reader.Int32();  // header id: not used by readers
  reader.ExpectInt32(kMajorVersion, "the format version is not 1.0");
  reader.ExpectInt32(kMinorVersion, "the format version is not 1.0");
  reader.Expect(kBinaryObjectString, "the root record is not a text");
  reader.ExpectInt32(rootId, "the root record is not a text");
  std::string text(reader.Bytes(reader.Length()));
  reader.Expect(kMessageEnd, "the end-of-message record is missing");
  return text;
}

}  // namespace catalogue
