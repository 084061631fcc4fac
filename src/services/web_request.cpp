/*
 * Runs HTTP GETs as coroutines that wait over frames for their answer. Send issues a request and
 * returns an Exchange; the client's callback fills in the answer and sets done, which lets the
 * waiting routine go on. CallWith does this for text answers and LoadTexture for pictures, while
 * LoadImagesAt starts one LoadTexture for each usable entry and counts them down. The public
 * overloads adapt their URLs and callbacks to these three.
 */
#include "services/web_request.h"

#include "mapview/url_text.h"


#include <algorithm>
#include <cctype>

#include "engine/component.h"
#include "engine/config/config.h"
#include "engine/errors.h"
#include "engine/platform.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture_download.h"

namespace services {

// One request in flight, shared by the routine that waits for it and the client's callback, which
// holds it weakly. When the routine dies, the exchange goes and the client drops the request.
struct WebRequest::Exchange {
  Exchange() = default;
  // A copy would share owner, and its destructor would call off the request that the first
  // exchange still waits for.
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
  // Clears the flag that Send put into the request, which tells the client that nobody waits any
  // more. This also runs after a normal finish, when the answer is already in.
  ~Exchange() { *owner = false; }

  std::shared_ptr<bool> owner = std::make_shared<bool>(true);
  bool done = false;
  TextureAnswer answer;
};

namespace {

// The failure callbacks' indexes when there is no network, whatever the caller's were.
constexpr std::pair<int, int> kNoNetworkIndexes{-1, -1};
// Must be lower case, because IsNullUrl lowers only the URL's side of the comparison.
constexpr std::string_view kNullUrl = "null";
// The size of the picture a decoder hands back for data it cannot read.
constexpr int kFailurePictureSide = 8;

// Escapes spaces and nothing else, so escapes already in the text are not encoded twice: "a b%20c"
// becomes "a%20b%20c".
std::string ReplaceSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == ' ') {
      out += "%20";
    } else {
      out += c;
    }
  }
  return out;
}

bool IsNullUrl(std::string_view url) {
  // Passing both ends compares the lengths too: "NULL" matches, "nullable" and an empty URL do
  // not. The cast is needed because tolower is undefined for negative char values.
  return std::equal(url.begin(), url.end(), kNullUrl.begin(), kNullUrl.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The caller's callback of a value and none, one or two indexes, called with the value and a pair.
template <class Value, class Callback>
std::function<void(Value, std::pair<int, int>)> AtIndexes(Callback callback) {
  // An empty callback must stay empty, so that the callers' tests still skip it. Wrapped in the
  // lambda it would look set and throw when called.
  if (!callback) return {};
  return [callback = std::move(callback)](Value value, std::pair<int, int> indexes) {
    // The callback's own signature decides how many indexes it gets: with the pair {7, 0}, one
    // taking a single index receives 7 and the filler 0 is dropped.
    if constexpr (std::is_invocable_v<const Callback&, Value, int, int>) {
      callback(std::forward<Value>(value), indexes.first, indexes.second);
    } else if constexpr (std::is_invocable_v<const Callback&, Value, int>) {
      callback(std::forward<Value>(value), indexes.first);
    } else {
      callback(std::forward<Value>(value));
    }
  };
}

}  // namespace

WebRequest::WebRequest(engine::HttpClient& http, const engine::IDevice& device, const engine::Config& config)
    : WebRequest(http, device, config, Options{}) {}

WebRequest::WebRequest(engine::HttpClient& http, const engine::IDevice& device, const engine::Config& config,
                       Options options)
    : http_(http), device_(device), staticMapHost_(config.staticMapHost), mapsKey_(config.mapsKey), options_(options) {}

// --- Plain and typed calls --------------------------------------------------------------------------

template <class Success, class Failed>
engine::Routine WebRequest::CallWith(std::string url, Success success, Failed failed) {
  // Tested when the routine runs, so it reflects the network at the start and not at the time the
  // routine was made. The URL and the callbacks are taken by value because they must live in the
  // coroutine across the wait.
  if (!HasInternet()) {
    Deliver(failed, std::string(NO_INTERNET));
    co_return;
  }
  const std::shared_ptr<Exchange> exchange = Send(url, false);
  // Awaits are named: g++ 12 destroys a temporary awaitable twice, and these hold shared pointers.
  const engine::Until answered{[exchange] { return exchange->done; }};
  co_await answered;
  WebRequestCallback(exchange->answer.response, success, failed);
}

engine::Routine WebRequest::Call(std::string url) {
  return CallWith(std::move(url), RequestSuccess{}, RequestFailed{});
}

engine::Routine WebRequest::Call(std::string url, RequestSuccess success, RequestFailed failed) {
  return CallWith(std::move(url), std::move(success), std::move(failed));
}

engine::Routine WebRequest::Call(std::string url, RequestTextSuccess success, RequestFailed failed) {
  return CallWith(std::move(url), std::move(success), std::move(failed));
}

engine::Routine WebRequest::Call(std::string url, RequestSuccess success, RequestTextFailed failed) {
  return CallWith(std::move(url), std::move(success), std::move(failed));
}

engine::Routine WebRequest::Call(std::string url, RequestTextSuccess success, RequestTextFailed failed) {
  return CallWith(std::move(url), std::move(success), std::move(failed));
}

std::optional<nlohmann::json> WebRequest::ResultArray(const std::string& answer) {
  // With exceptions turned off, broken JSON gives a discarded value, which is no object and so
  // ends in the nullopt below.
  nlohmann::json document = nlohmann::json::parse(answer, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  const auto result = document.find("result");
  // An empty array and nullopt mean different things to RecordsFromAnswer: {"result": null} still
  // calls success, without records, while {"result": 5} calls nothing.
  if (result == document.end() || result->is_null()) return nlohmann::json::array();
  if (!result->is_array()) return std::nullopt;
  return std::move(*result);
}

// --- Pictures ---------------------------------------------------------------------------------------

engine::Routine WebRequest::LoadTexture(std::string requestUrl, std::string failureText, Indexes indexes,
                                        SpriteAt success, FailedAt failed) {
  if (!HasInternet()) {
    if (failed) failed(std::string(NO_INTERNET), kNoNetworkIndexes);
    co_return;
  }
  const std::shared_ptr<Exchange> exchange = Send(requestUrl, true);
  const engine::Until answered{[exchange] { return exchange->done; }};
  co_await answered;
  // The answer can be moved out, as the exchange is not read again. The failure branch belongs to
  // this test: a picture that arrives with no success callback set is dropped and does not count
  // as failed.
  if (std::shared_ptr<engine::Texture> texture = GetTexture(std::move(exchange->answer))) {
    if (success) success(ConvertTexture2DToSprite(std::move(texture)), indexes);
  } else if (failed) {
    failed(failureText, indexes);
  }
}

engine::Routine WebRequest::LoadImage(std::string url, LoadSuccess success, LoadFailed failed) {
  // Made in a statement of its own: url is moved from in the call below, and the order in which
  // arguments are evaluated is not fixed.
  std::string requestUrl = GetGoodUrl(url);
  return LoadTexture(std::move(requestUrl), std::move(url), {}, AtIndexes<Sprite>(std::move(success)),
                     AtIndexes<const std::string&>(std::move(failed)));
}

engine::Routine WebRequest::LoadImage(std::string url, int index, IndexLoadSuccess success, IndexLoadFailed failed) {
  std::string requestUrl = GetGoodUrl(url);
  // The second index is a filler that AtIndexes drops again.
  return LoadTexture(std::move(requestUrl), std::move(url), {index, 0}, AtIndexes<Sprite>(std::move(success)),
                     AtIndexes<const std::string&>(std::move(failed)));
}

engine::Routine WebRequest::LoadImage(std::string url, int firstIndex, int secondIndex, IndexesLoadSuccess success,
                                      IndexesLoadFailed failed) {
  std::string requestUrl = GetGoodUrl(url);
  return LoadTexture(std::move(requestUrl), std::move(url), {firstIndex, secondIndex},
                     AtIndexes<Sprite>(std::move(success)), AtIndexes<const std::string&>(std::move(failed)));
}

engine::Routine WebRequest::LoadImagesAt(engine::Behaviour& script, std::vector<Entry> entries, LoadedAt callback,
                                         FailedAt failed) {
  // Tested before the network, so a missing callback shows up offline too. Inside a coroutine the
  // exception comes when the routine runs, not from the call that creates it.
  if (!callback) throw engine::MissingReferenceError("LoadImagesFromArray needs a result callback");
  if (!HasInternet()) {
    if (failed) failed(std::string(NO_INTERNET), kNoNetworkIndexes);
    co_return;
  }
  // Shared with the image routines, which may outlive this one.
  struct Progress {
    // Entries not yet settled. Each one lowers this once: in the loop for an unusable URL,
    // otherwise in its success or its failure callback.
    std::size_t pending = 0;
    std::vector<std::pair<Sprite, Indexes>> loaded;
  };
  const auto progress = std::make_shared<Progress>();
  // Set in full before the loop, which already counts down; the type is unsigned and would wrap
  // below 0. With three entries, one of them empty, it goes from 3 to 2 in the loop and to 0 as
  // the two downloads end.
  progress->pending = entries.size();
  for (Entry& entry : entries) {
    if (entry.url.empty() || IsNullUrl(entry.url)) {
      if (failed) failed(entry.url, entry.indexes);
      --progress->pending;
      continue;
    }
    std::string requestUrl = GetGoodUrl(entry.url);
    // Each routine checks the network again, so a connection lost since the test above is reported
    // for each entry with the indexes -1, -1.
    script.StartRoutine(LoadTexture(
        std::move(requestUrl), std::move(entry.url), entry.indexes,
        [progress](Sprite sprite, Indexes indexes) {
          progress->loaded.emplace_back(std::move(sprite), indexes);
          --progress->pending;
        },
        [progress, failed](const std::string& text, Indexes indexes) {
          // Reported before the count drops, so the final callback comes after every failure.
          if (failed) failed(text, indexes);
          --progress->pending;
        }));
  }
  // An empty list starts at 0 and goes straight on to the callback with no pictures.
  const engine::Until allDone{[progress] { return progress->pending == 0; }};
  co_await allDone;
  callback(std::move(progress->loaded));
}

engine::Routine WebRequest::LoadImagesFromArray(engine::Behaviour& script, std::vector<UrlAndIndex> urlAndIndexes,
                                                LoadedImages callback, IndexLoadFailed OnLoadFailed) {
  std::vector<Entry> entries;
  entries.reserve(urlAndIndexes.size());
  for (UrlAndIndex& item : urlAndIndexes) entries.push_back({std::move(item.url), {item.index, 0}});
  LoadedAt loaded;
  // A missing callback leaves loaded empty, so that LoadImagesAt can throw; a wrapper around it
  // would hide that.
  if (callback) {
    loaded = [callback = std::move(callback)](std::vector<std::pair<Sprite, Indexes>>&& images) {
      std::vector<SpriteAndIndex> results;
      results.reserve(images.size());
      // Only the first index is the caller's; the second was filled with 0 above.
      for (auto& [sprite, indexes] : images) results.push_back({std::move(sprite), indexes.first});
      callback(std::move(results));
    };
  }
  return LoadImagesAt(script, std::move(entries), std::move(loaded),
                      AtIndexes<const std::string&>(std::move(OnLoadFailed)));
}

engine::Routine WebRequest::LoadImagesFromArray(engine::Behaviour& script, std::vector<UrlAndIndexes> urlAndIndexes,
                                                LoadedImagesWithIndexes callback, IndexesLoadFailed OnLoadFailed) {
  std::vector<Entry> entries;
  entries.reserve(urlAndIndexes.size());
  for (UrlAndIndexes& item : urlAndIndexes) {
    entries.push_back({std::move(item.url), {item.firstIndex, item.secondIndex}});
  }
  LoadedAt loaded;
  // Left empty for a missing callback, as in the overload above, so that the same check catches
  // it.
  if (callback) {
    loaded = [callback = std::move(callback)](std::vector<std::pair<Sprite, Indexes>>&& images) {
      std::vector<SpriteAndIndexes> results;
      results.reserve(images.size());
      for (auto& [sprite, indexes] : images) results.push_back({std::move(sprite), indexes.first, indexes.second});
      callback(std::move(results));
    };
  }
  return LoadImagesAt(script, std::move(entries), std::move(loaded),
                      AtIndexes<const std::string&>(std::move(OnLoadFailed)));
}

std::string WebRequest::StaticMapUrlWithoutKey(engine::Vec2 location, int zoom, int width, int height, int scale,
                                               const std::string& type) const {
  // Width and height share one parameter: 640, 400 and scale 2 give "&size=640x400&scale=2". The
  // spaces are replaced over the finished text, which covers the host and type as well.
  return ReplaceSpaces(mapview::ServiceBaseUrl(staticMapHost_) + "/maps/api/staticmap?center=" + mapview::UrlNumber(location.x) + "," +
                       mapview::UrlNumber(location.y) + "&zoom=" + std::to_string(zoom) + "&size=" + std::to_string(width) +
                       "x" + std::to_string(height) + "&scale=" + std::to_string(scale) + "&maptype=" + type + "&key" +
                       "=");
}

std::string WebRequest::StaticMapUrl(engine::Vec2 location, int zoom, int width, int height, int scale,
                                     const std::string& type) const {
  return StaticMapUrlWithoutKey(location, zoom, width, height, scale, type) + ReplaceSpaces(mapsKey_);
}

// A plain function, not a coroutine: the URL is built during the call, so type need not live until
// the routine runs.
engine::Routine WebRequest::LoadGoogleMapsScreenshot(engine::Vec2 location, int zoom, int width, int height, int scale,
                                                     LoadSuccess success, LoadFailed failed, const std::string& type) {
  // The failure text is meant for the caller's messages: it carries the URL but not the key.
  std::string reported = StaticMapUrlWithoutKey(location, zoom, width, height, scale, type);
  // A copy, because reported is still needed as the failure text.
  std::string url = reported + ReplaceSpaces(mapsKey_);
  return LoadTexture(std::move(url), std::move(reported), {}, AtIndexes<Sprite>(std::move(success)),
                     AtIndexes<const std::string&>(std::move(failed)));
}

// --- Helpers ----------------------------------------------------------------------------------------

bool WebRequest::HasInternet() const {
  return device_.InternetReachability() != engine::NetworkReachability::NotReachable;
}

bool WebRequest::NoErrorsHappened(const engine::HttpResponse& response) {
  return response.result == engine::HttpResult::Success && response.error.empty();
}

std::shared_ptr<engine::Texture> WebRequest::GetTexture(TextureAnswer answer) {
  // A null texture passes the size test and is returned as null, so a body that did not decode
  // gives the same result as a failed request.
  if (!NoErrorsHappened(answer.response) || ImageWasIncorrectlyLoaded(answer.texture)) return nullptr;
  return std::move(answer.texture);
}

bool WebRequest::ImageWasIncorrectlyLoaded(const std::shared_ptr<engine::Texture>& texture) {
  // Both sides must match: a picture of 8 x 16 is kept.
  return texture && texture->Width() == kFailurePictureSide && texture->Height() == kFailurePictureSide;
}

WebRequest::Sprite WebRequest::ConvertTexture2DToSprite(std::shared_ptr<engine::Texture> texture) {
  return engine::Sprite::FromTexture(std::move(texture));
}

std::string WebRequest::GetGoodUrl(std::string url) {
  if (url.empty()) return url;
  const std::size_t first = url.find('|');
  // The test keeps npos + 1 from wrapping to 0 and starting the search again from the front.
  const std::size_t second = first == std::string::npos ? first : url.find('|', first + 1);
  // True for exactly two separators: "a|b|c d" gives "c%20d", while "a|b" and "a|b|c|d" are kept
  // whole. An empty third part gives an empty URL.
  const bool threeParts = second != std::string::npos && url.find('|', second + 1) == std::string::npos;
  return ReplaceSpaces(threeParts ? std::string_view(url).substr(second + 1) : std::string_view(url));
}

std::shared_ptr<WebRequest::Exchange> WebRequest::Send(const std::string& url, bool decodePicture) {
  auto exchange = std::make_shared<Exchange>();
  engine::HttpRequest request{url, options_.timeoutSeconds, exchange->owner};
  // Weak on purpose: a shared pointer in the client's callback would keep the exchange alive after
  // its routine died, and the owner flag would not be cleared.
  const std::weak_ptr<Exchange> waiting = exchange;
  if (decodePicture) {
    // The size limit is set for pictures alone; a plain GET keeps the request's default.
    request.maxBodyBytes = engine::kMaxPictureFileBytes;
    engine::DownloadTexture(
        http_, std::move(request),
        [waiting](const engine::HttpResponse& response, std::shared_ptr<engine::Texture> texture) {
          if (const auto done = waiting.lock()) {
            done->answer = {response, std::move(texture)};
            // Set after the answer, because the waiting routine reads the answer as soon as it
            // sees done.
            done->done = true;
          }
        });
  } else {
    http_.Get(std::move(request), [waiting](const engine::HttpResponse& response) {
      if (const auto done = waiting.lock()) {
        // The texture stays null here, as CallWith reads only the response.
        done->answer.response = response;
        done->done = true;
      }
    });
  }
  return exchange;
}

}  // namespace services
