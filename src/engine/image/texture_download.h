// Downloads a picture through the HTTP client and decodes it with the image codec. The texture is
// nullptr when the transfer failed, the answer had an error status, or the body is not a picture
// the codec reads; the response tells which.
#pragma once

#include <functional>
#include <memory>

#include "engine/http/http_client.h"
#include "engine/texture.h"

namespace engine {

using TextureCallback = std::function<void(const HttpResponse& response, std::shared_ptr<Texture> texture)>;

HttpRequestId DownloadTexture(HttpClient& client, HttpRequest request, TextureCallback done);

}  // namespace engine
