/*
 * Picks a fixed answer by comparing the whole target, so "/hello?x=1" gets the 404 at the end. The
 * function has the shape of the server's Responder and can be passed to it directly.
 */
#include "platform_routes.h"

#include <cstdint>

#include "engine/http/http_client.h"

namespace brelmo_test {

Answer PlatformRoute(const std::string& target) {
  if (target == "/hello") return {200, "hello", "text/plain"};
  if (target == "/image.png") return {200, TwoByTwoPng(), "image/png"};
  if (target == "/not-an-image") return {200, "this is not a picture", "image/png"};
  // The last value sets held.
  if (target == "/slow") return {200, "slow answer", "text/plain", true};
  // Bodies at, and just past, the bound of a service answer; and a long one sent as a stream.
  if (target == "/at-bound") return {200, std::string(engine::kMaxServiceAnswerBytes, 'a'), "text/plain"};
  // One byte over the bound, the smallest body that breaks it.
  if (target == "/past-bound") return {200, std::string(engine::kMaxServiceAnswerBytes + 1, 'a'), "text/plain"};
  if (target == "/stream") {
    // 64 << 20 is 67,108,864 bytes.
    Answer stream{200, std::string(std::size_t{64} << 20U, 's'), "application/octet-stream"};
    stream.chunked = true;
    return stream;
  }
  return {404, "no such page", "text/plain"};
}

const std::string& TwoByTwoPng() {
  static const std::uint8_t bytes[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
      0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
      0x24, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
      0x1f, 0x0c, 0x81, 0x74, 0xc3, 0xff, 0xff, 0xff, 0x19, 0x00, 0x46, 0x4e, 0x08, 0x79, 0xb3, 0xa2,
      0x43, 0xde, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // The length is given because the bytes contain zeros, where a plain C string would end. Being
  // static, the string outlives the returned reference.
  static const std::string png(reinterpret_cast<const char*>(bytes), sizeof bytes);
  return png;
}

}  // namespace brelmo_test
