/*
 * The picture is decoded inside the HTTP client's callback, so the work falls on whichever thread
 * runs that; the caller's callback, when set, follows at once with the response and the result.
 */
#include "engine/image/texture_download.h"

#include <span>
#include <utility>

#include "engine/image/image_codec.h"

namespace engine {

HttpRequestId DownloadTexture(HttpClient& client, HttpRequest request, TextureCallback done) {
  return client.Get(std::move(request), [done = std::move(done)](const HttpResponse& response) {
    std::shared_ptr<Texture> texture;
    if (response.Succeeded()) {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
      texture = DecodeImage(std::span<const std::uint8_t>(bytes, response.body.size()));
    }
    if (done) done(response, std::move(texture));
  });
}

}  // namespace engine
