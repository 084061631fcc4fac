// HTTP GET requests from the main loop: plain calls with success and failure callbacks, calls whose
// JSON answer becomes an array of records, picture downloads (one, or many at once with the caller's
// list indexes), and the static map picture of the online maps service.
//
// Every request operation returns a routine that the caller starts on one of its behaviours
// (behaviour.StartRoutine(web.LoadImage(...))); nothing is sent before it starts. The routine first
// checks that the device has a network, then sends its request on the HTTP client, which never
// blocks the frame, and ends after at most one callback once the answer or the time-out (10 s) is
// there. The routine owns its request: a routine that dies (its behaviour hidden or destroyed)
// drops the request, and its callbacks are never called.
//
// Callbacks may be empty, and are then skipped; the result callback of LoadImagesFromArray must be
// given. Nothing here logs, and nothing is retried. The WebRequest, and the runner behaviour given
// to LoadImagesFromArray, must outlive the routines.
//
// Typed calls map each element of the answer's "result" array onto the caller's record through its
// nlohmann-json from_json, member name onto field name:
//   struct Harbour { std::string name; int berths = 0; };
//   NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Harbour, name, berths)  // missing: default
//   runner.StartRoutine(web.Call<Harbour>(url, [](std::optional<std::vector<Harbour>> harbours) {...}));
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/http/http_client.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/texture.h"

namespace engine {
class Behaviour;
class IDevice;
struct Config;
}  // namespace engine

namespace services {

class WebRequest {
 public:
  // What a failure callback taking a text receives when the device has no network.
  static constexpr std::string_view NO_INTERNET = "No internet";
  // The time-out of every request.
  static constexpr double kTimeoutSeconds = 10.0;

  struct Options {
    double timeoutSeconds = kTimeoutSeconds;
  };

  using Sprite = std::shared_ptr<engine::Sprite>;

  using RequestSuccess = std::function<void()>;
  using RequestTextSuccess = std::function<void(const std::string& answer)>;
  using RequestFailed = std::function<void()>;
  using RequestTextFailed = std::function<void(const std::string& answer)>;
  // No array (not an empty one) when the answer's "result" is missing or empty.
  template <class Record>
  using RequestRecordsSuccess = std::function<void(std::optional<std::vector<Record>> records)>;

  using LoadSuccess = std::function<void(Sprite sprite)>;
  using LoadFailed = std::function<void(const std::string& text)>;
  using IndexLoadSuccess = std::function<void(Sprite sprite, int index)>;
  using IndexLoadFailed = std::function<void(const std::string& text, int index)>;
  using IndexesLoadSuccess = std::function<void(Sprite sprite, int firstIndex, int secondIndex)>;
  using IndexesLoadFailed = std::function<void(const std::string& text, int firstIndex, int secondIndex)>;

  // The entries of LoadImagesFromArray and its results; the indexes are the caller's own.
  struct UrlAndIndex {
    std::string url;
    int index = 0;
  };
  struct UrlAndIndexes {
    std::string url;
    int firstIndex = 0;
    int secondIndex = 0;
  };
  struct SpriteAndIndex {
    Sprite sprite;
    int index = 0;
  };
  struct SpriteAndIndexes {
    Sprite sprite;
    int firstIndex = 0;
    int secondIndex = 0;
  };
  using LoadedImages = std::function<void(std::vector<SpriteAndIndex> images)>;
  using LoadedImagesWithIndexes = std::function<void(std::vector<SpriteAndIndexes> images)>;

  // A finished picture request: the answer and the picture decoded from it (none when the body
  // is not a picture the codec reads).
  struct TextureAnswer {
    engine::HttpResponse response;
    std::shared_ptr<engine::Texture> texture;
  };

  // The static map picture's host and the maps key come from the configuration; the host may name
  // its own scheme ("http://127.0.0.1:8080"), otherwise it is reached over https.
  WebRequest(engine::HttpClient& http, const engine::IDevice& device, const engine::Config& config);
  WebRequest(engine::HttpClient& http, const engine::IDevice& device, const engine::Config& config, Options options);

  // The key the static map request sends; never log or show it.
  [[nodiscard]] const std::string& GOOGLEMAPS_API_KEY() const { return mapsKey_; }

  // --- Request routines ------------------------------------------------------------------------
  // The answer is dropped.
  [[nodiscard]] engine::Routine Call(std::string url);
  [[nodiscard]] engine::Routine Call(std::string url, RequestSuccess success, RequestFailed failed);
  [[nodiscard]] engine::Routine Call(std::string url, RequestTextSuccess success, RequestFailed failed);
  [[nodiscard]] engine::Routine Call(std::string url, RequestSuccess success, RequestTextFailed failed);
  [[nodiscard]] engine::Routine Call(std::string url, RequestTextSuccess success, RequestTextFailed failed);
  // An answer that is not a JSON object, or whose "result" is not an array of records, ends the
  // routine without a callback.
  template <class Record>
  [[nodiscard]] engine::Routine Call(std::string url, RequestRecordsSuccess<Record> success,
                                     RequestFailed failed = {}) {
    return Call(std::move(url), RecordsFromAnswer<Record>(std::move(success)), std::move(failed));
  }
  template <class Record>
  [[nodiscard]] engine::Routine Call(std::string url, RequestRecordsSuccess<Record> success, RequestTextFailed failed) {
    return Call(std::move(url), RecordsFromAnswer<Record>(std::move(success)), std::move(failed));
  }

  // Requests GetGoodUrl(url); a failure reports url as the caller gave it.
  [[nodiscard]] engine::Routine LoadImage(std::string url, LoadSuccess success, LoadFailed failed);
  [[nodiscard]] engine::Routine LoadImage(std::string url, int index, IndexLoadSuccess success, IndexLoadFailed failed);
  [[nodiscard]] engine::Routine LoadImage(std::string url, int firstIndex, int secondIndex, IndexesLoadSuccess success,
                                          IndexesLoadFailed failed);

  // Loads every entry, each on its own routine started on script, and then calls callback once
  // with the pictures that arrived, in the order they arrived. An empty or "null" URL (any case)
  // fails at once. Without a network only failed(NO_INTERNET, -1) is called.
  [[nodiscard]] engine::Routine LoadImagesFromArray(engine::Behaviour& script, std::vector<UrlAndIndex> urlAndIndexes,
                                                    LoadedImages callback, IndexLoadFailed OnLoadFailed);
  [[nodiscard]] engine::Routine LoadImagesFromArray(engine::Behaviour& script, std::vector<UrlAndIndexes> urlAndIndexes,
                                                    LoadedImagesWithIndexes callback, IndexesLoadFailed OnLoadFailed);

  // The static map picture centred on location (x the latitude, y the longitude: the order the
  // service reads). A failure reports the request's URL with the key's value left out.
  [[nodiscard]] engine::Routine LoadGoogleMapsScreenshot(engine::Vec2 location, int zoom, int width, int height,
                                                         int scale, LoadSuccess success, LoadFailed failed,
                                                         const std::string& type);
  // The static map request's URL, key included.
  [[nodiscard]] std::string StaticMapUrl(engine::Vec2 location, int zoom, int width, int height, int scale,
                                         const std::string& type) const;

  // --- Helpers -----------------------------------------------------------------------------------
  // Whether the device reaches a network by any means.
  [[nodiscard]] bool HasInternet() const;
  // An answer with a status below 400 and no error text.
  [[nodiscard]] static bool NoErrorsHappened(const engine::HttpResponse& response);
  // The downloaded texture, or none when the request failed or the picture did not decode. A
  // texture of exactly 8 x 8 is the decoder's failure picture and counts as none as well.
  [[nodiscard]] static std::shared_ptr<engine::Texture> GetTexture(TextureAnswer answer);
  [[nodiscard]] static bool ImageWasIncorrectlyLoaded(const std::shared_ptr<engine::Texture>& texture);
  // The whole texture, pivot at the centre.
  [[nodiscard]] static Sprite ConvertTexture2DToSprite(std::shared_ptr<engine::Texture> texture);
  // A URL of exactly three parts joined by "|" is its third part; every space becomes "%20".
  [[nodiscard]] static std::string GetGoodUrl(std::string url);

  // Success or failure by NoErrorsHappened; a callback taking a text gets the answer's body.
  template <class Success, class Failed>
  static void WebRequestCallback(const engine::HttpResponse& response, const Success& success, const Failed& failed) {
    if (NoErrorsHappened(response)) {
      Deliver(success, response.body);
    } else {
      Deliver(failed, response.body);
    }
  }

 private:
  struct Exchange;
  using Indexes = std::pair<int, int>;
  using SpriteAt = std::function<void(Sprite sprite, Indexes indexes)>;
  using FailedAt = std::function<void(const std::string& text, Indexes indexes)>;
  struct Entry {
    std::string url;
    Indexes indexes;
  };
  using LoadedAt = std::function<void(std::vector<std::pair<Sprite, Indexes>> images)>;

  template <class Callback>
  static void Deliver(const Callback& callback, const std::string& text) {
    if (!callback) return;
    if constexpr (std::is_invocable_v<const Callback&, const std::string&>) {
      callback(text);
    } else {
      callback();
    }
  }

  // The "result" member of a JSON object answer as an array (empty when missing or null); none
  // when the answer is not a JSON object or its "result" is not an array.
  [[nodiscard]] static std::optional<nlohmann::json> ResultArray(const std::string& answer);

  template <class Record>
  static RequestTextSuccess RecordsFromAnswer(RequestRecordsSuccess<Record> success) {
    return [success = std::move(success)](const std::string& answer) {
      const std::optional<nlohmann::json> result = ResultArray(answer);
      if (!result || !success) return;
      std::optional<std::vector<Record>> records;
      if (!result->empty()) {
        try {
          records = result->template get<std::vector<Record>>();
        } catch (const nlohmann::json::exception&) {
          return;  // an element that is not a record of this kind
        }
      }
      success(std::move(records));
    };
  }

  template <class Success, class Failed>
  engine::Routine CallWith(std::string url, Success success, Failed failed);
  // Sends a GET; the exchange completes in a later frame.
  std::shared_ptr<Exchange> Send(const std::string& url, bool decodePicture);
  engine::Routine LoadTexture(std::string requestUrl, std::string failureText, Indexes indexes, SpriteAt success,
                              FailedAt failed);
  engine::Routine LoadImagesAt(engine::Behaviour& script, std::vector<Entry> entries, LoadedAt callback,
                               FailedAt failed);
  // The static map URL up to and including "&key=".
  [[nodiscard]] std::string StaticMapUrlWithoutKey(engine::Vec2 location, int zoom, int width, int height, int scale,
                                                   const std::string& type) const;

  engine::HttpClient& http_;
  const engine::IDevice& device_;
  std::string staticMapHost_;
  std::string mapsKey_;
  Options options_;
};

}  // namespace services
