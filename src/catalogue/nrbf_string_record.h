// A text serialised as one MS-NRBF message whose root is a string object:
//   header record (type 0, root id 1, header id -1, version 1.0), string object record (type 6,
//   object id 1, length as a 7-bit encoded count of UTF-8 bytes, the bytes), end record (type 11).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace catalogue {

class NrbfFormatError : public std::runtime_error {
 public:
  explicit NrbfFormatError(const std::string& message) : std::runtime_error(message) {}
};

[[nodiscard]] std::string EncodeNrbfString(std::string_view text);
// The root text of a message; throws NrbfFormatError when the bytes are not such a message.
[[nodiscard]] std::string DecodeNrbfString(std::string_view bytes);

}  // namespace catalogue
