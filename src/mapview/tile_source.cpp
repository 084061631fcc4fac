#include "mapview/tile_source.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <span>
#include <thread>
#include <utility>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "engine/image/image_codec.h"
#include "mapview/map_transform.h"
#include "mapview/url_text.h"

namespace mapview {
namespace {

// Names the cache entries of one URL template, so tiles of another provider (or of an edited
// template) are never taken for its own. FNV-1a: stable across runs and builds.
std::string TemplateId(std::string_view urlTemplate) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : urlTemplate) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed, and the id
    // would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  // 64 bits make 16 hexadecimal digits, zero-padded, plus the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string TileName(TileId tile, char separator) {
  return std::to_string(tile.zoom) + separator + std::to_string(tile.x) + separator + std::to_string(tile.y);
}

// Online and offline tiles share one memory cache; the prefixes keep their keys apart.
std::string OnlineKey(const std::string& templateId, TileId tile) { return "online/" + templateId + "/" + TileName(tile, '/'); }
std::string OfflineKey(std::string_view style, TileId tile) {
  std::string key = "offline/";
  key.append(style).append("/").append(TileName(tile, '/'));
  return key;
}
// Joined with underscores, so the name holds no path separator.
std::string DiskName(const std::string& templateId, TileId tile) { return templateId + "_" + TileName(tile, '_'); }

// The search resumes behind the inserted text, so a replacement that contains the placeholder is
// not expanded again. The placeholder must not be empty, as an empty one would match without end.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string TileUrl(std::string_view urlTemplate, TileId tile, std::string_view key) {
  std::string url(urlTemplate);
  ReplaceAll(url, "{x}", std::to_string(tile.x));
  ReplaceAll(url, "{y}", std::to_string(tile.y));
  ReplaceAll(url, "{z}", std::to_string(tile.zoom));
  ReplaceAll(url, "{key}", UrlEscape(key));
  return url;
}

// Providers serve 256- or 512-pixel tiles; anything larger is refused before it is decoded.
constexpr engine::PictureLimits kTileLimits{512, 512};

// The one place tiles are decoded, downloaded or from the disk, so the limits hold wherever it runs.
std::shared_ptr<engine::Sprite> Decode(std::span<const std::uint8_t> bytes) {
  std::shared_ptr<engine::Texture> texture = engine::DecodeImage(bytes, kTileLimits);
  return texture ? engine::Sprite::FromTexture(std::move(texture)) : nullptr;
}

// A basemap tile that can be drawn again, so the renderer can keep the only copy of its pixels.
std::shared_ptr<engine::Texture> OfflineTile(const std::shared_ptr<const OfflineBasemap>& basemap, TileId tile,
                                             std::string_view style) {
  // Runs on a drawing worker by way of the default DrawTile. The size is read before the pixels
  // are moved out of the drawn texture.
  engine::Texture drawn = basemap->RenderTile(tile, style);
  const int width = drawn.Width();
  const int height = drawn.Height();
  return std::make_shared<engine::Texture>(width, height, std::move(drawn.MutablePixels()),
                                           [basemap, tile, style = std::string(style)] {
                                             // The redraw can come long after this call, so the
                                             // callback shares ownership of the basemap and holds
                                             // its own copy of the style, not the caller's view of
                                             // it.
                                             return std::move(basemap->RenderTile(tile, style).MutablePixels());
                                           });
}

// Enough drawing workers that a level's tiles come within a frame or two, leaving the main
// thread its processor.
int DrawingThreads() {
  constexpr int kMost = 4;
  // An unknown processor count is reported as 0, which gives -1 and is clamped to 1; 4 processors
  // give 3 workers, 8 give 4.
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kMost);
}

}  // namespace

// Members are initialised in the header's order, so basemap_ and settings_ are ready before
// memory_ and draw_ read them; the parameters they were moved from must not be used. The drawer
// gets no decode function, because each of its jobs brings its own callable.
TileSource::TileSource(engine::Runtime& runtime, std::shared_ptr<const OfflineBasemap> basemap,
                       TileSourceSettings settings, engine::HttpClient* http, TileDecoder::Decode decode,
                       DrawTile draw)
    : runtime_(runtime),
      basemap_(std::move(basemap)),
      settings_(std::move(settings)),
      http_(http),
      memory_(std::max<std::size_t>(1, settings_.memoryTiles)),
      draw_(draw ? std::move(draw)
                 : DrawTile([basemap = basemap_](TileId tile, std::string_view style) {
                     return engine::Sprite::FromTexture(OfflineTile(basemap, tile, style));
                   })),
      decoder_(decode ? std::move(decode) : TileDecoder::Decode(Decode)),
      drawer_({}, std::thread::hardware_concurrency() != 1, DrawingThreads()) {
  // Without a client no online style is registered, so code that got a style from Online, or finds
  // an entry in downloads_, may use http_ without a null check.
  if (http_ != nullptr) {
    for (const auto& [style, urlTemplate] : settings_.urlTemplates) {
      if (!urlTemplate.empty()) online_.emplace(style, OnlineStyle{urlTemplate, TemplateId(urlTemplate)});
    }
  }
  // Only downloaded tiles go to the disk, so without an online style no disk cache is opened.
  if (!settings_.cacheFolder.empty() && !online_.empty()) {
    disk_.emplace(settings_.cacheFolder, settings_.diskCacheBytes);
  }
}

// The download callbacks capture this, so requests still out are cancelled first. The HTTP client
// must therefore outlive the tile source.
TileSource::~TileSource() {
  for (const auto& [key, download] : downloads_) http_->Cancel(download.request);
}

std::int64_t TileSourceSettings::SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Null means that the style has no template or that online tiles are switched off. The pointer
// leads into online_, which is filled only in the constructor, so it stays valid.
const TileSource::OnlineStyle* TileSource::Online(std::string_view style) const {
  if (!settings_.onlineEnabled) return nullptr;
  const auto it = online_.find(style);
  return it == online_.end() ? nullptr : &it->second;
}

bool TileSource::HasOnlineTiles(std::string_view style) const { return Online(style) != nullptr; }

// Decodes under way are left alone here; after switching off, the next SetWanted drops them, since
// no online style matches them any more.
void TileSource::SetOnlineEnabled(bool enabled) {
  if (settings_.onlineEnabled == enabled) return;
  settings_.onlineEnabled = enabled;
  for (const auto& [key, download] : downloads_) http_->Cancel(download.request);
  downloads_.clear();
}

int TileSource::OnlineTilesHeld(std::string_view style) const {
  const OnlineStyle* online = Online(style);
  if (online == nullptr || style != wantedStyle_) return 0;
  return static_cast<int>(std::count_if(wanted_.begin(), wanted_.end(), [&](const TileId& tile) {
    return memory_.Contains(OnlineKey(online->id, tile));
  }));
}

std::string TileSource::Attribution(std::string_view style) const {
  const int online = OnlineTilesHeld(style);
  if (online == 0) return settings_.offlineAttribution;
  if (online == static_cast<int>(wanted_.size()) || settings_.offlineAttribution.empty()) return settings_.attribution;
  return settings_.attribution + " \u00b7 " + settings_.offlineAttribution;
}

bool TileSource::CreditsProvider(std::string_view style) const { return OnlineTilesHeld(style) != 0; }

// Unlike HeldSprite, this can read the disk cache and start a decode, whose picture shows on a
// later frame.
std::shared_ptr<engine::Sprite> TileSource::SpriteFor(TileId tile, std::string_view style) {
  if (const OnlineStyle* online = Online(style)) {
    if (auto sprite = OnlineSprite(tile, *online)) return sprite;
  }
  return OfflineSprite(tile, style);
}

std::shared_ptr<engine::Sprite> TileSource::OnlineSprite(TileId tile, const OnlineStyle& online) {
  const std::string key = OnlineKey(online.id, tile);
  if (const auto* sprite = memory_.Find(key)) return *sprite;
  // The decoding check keeps the same file from being read again on each call while the worker has
  // it.
  if (!disk_ || IsDecoding(key)) return nullptr;
  const std::string name = DiskName(online.id, tile);
  auto bytes = disk_->Load(name);
  // Marked as from the disk, so a failed decode removes the file and a good one is not stored
  // again.
  if (bytes) StartDecode(std::move(*bytes), {key, tile, name, true, disk_->Freshness(name), false});
  return nullptr;
}

std::shared_ptr<engine::Sprite> TileSource::OfflineSprite(TileId tile, std::string_view style) {
  const auto* sprite = memory_.Find(OfflineKey(style, tile));
  return sprite != nullptr ? *sprite : nullptr;
}

std::shared_ptr<engine::Sprite> TileSource::HeldSprite(TileId tile, std::string_view style) {
  if (const OnlineStyle* online = Online(style)) {
    if (const auto* sprite = memory_.Find(OnlineKey(online->id, tile))) return *sprite;
  }
  return OfflineSprite(tile, style);
}

std::vector<TilePiece> TileSource::StandInsFor(TileId tile, std::string_view style) {
  constexpr float kHalf = kTileSize / 2.0F;
  std::vector<TilePiece> children;
  if (tile.zoom < MapTransform::kMaxZoomLimit) {
    for (int quarter = 0; quarter < 4; ++quarter) {
      const int dx = quarter % 2;
      const int dy = quarter / 2;
      // For tile x 4, y 2 at zoom 3 the children at zoom 4 are (8,4), (9,4), (8,5) and (9,5), in
      // the order left to right, then top to bottom.
      if (auto sprite = HeldSprite({tile.zoom + 1, tile.x * 2 + dx, tile.y * 2 + dy}, style)) {
        children.push_back({std::move(sprite), {dx * kHalf, dy * kHalf, kHalf, kHalf}});
      }
    }
  }
  // Four children cover the whole tile; fewer would leave gaps, so an ancestor is tried before
  // them.
  if (children.size() == 4) return children;
  // Each level up halves x and y; the second bound keeps the zoom from going below 0.
  for (int up = 1; up <= kStandInLevels && up <= tile.zoom; ++up) {
    const auto sprite = HeldSprite({tile.zoom - up, tile.x >> up, tile.y >> up}, style);
    if (!sprite) continue;
    // The part over the tile, in whole texels: a picture too small to split so finely cannot.
    const int parts = 1 << up;
    const int width = sprite->texture->Width();
    const int height = sprite->texture->Height();
    if (width % parts != 0 || height % parts != 0) continue;
    // The low bits of x and y give the place inside the ancestor. Two levels above x 13, y 6 is
    // tile (3,1), split 4 by 4: column 1, row 2. In a 256-pixel picture that part is 64 by 64 and
    // starts at (64,128).
    const int column = tile.x & (parts - 1);
    const int row = tile.y & (parts - 1);
    // A copy, because the sprite found is the one memory holds: changing its rectangle would crop
    // the ancestor wherever it is shown itself.
    auto part = std::make_shared<engine::Sprite>(*sprite);
    part->rect = {static_cast<float>(column * (width / parts)), static_cast<float>(row * (height / parts)),
                  static_cast<float>(width / parts), static_cast<float>(height / parts)};
    return {{std::move(part), {0.0F, 0.0F, kTileSize, kTileSize}}};
  }
  return children;
}

// Brings the drawing jobs in line with the wanted tiles in two passes: the first submits what is
// missing, the second drops jobs nobody needs.
void TileSource::DrawMissingOfflineTiles(std::string_view style) {
  const OnlineStyle* online = Online(style);
  std::unordered_set<std::string> missing;
  for (const TileId& tile : wanted_) {
    const std::string key = OfflineKey(style, tile);
    if (memory_.Contains(key)) continue;
    // A tile the provider's own copy will stand for needs no basemap.
    if (online != nullptr && (memory_.Contains(OnlineKey(online->id, tile)) ||
                              (disk_ && disk_->Contains(DiskName(online->id, tile))))) {
      continue;
    }
    // Noted before the check for a running job, so that the second pass keeps that job.
    missing.insert(key);
    const bool drawing = std::any_of(drawing_.begin(), drawing_.end(), [&](const auto& job) { return job.second == key; });
    if (drawing) continue;
    // The job runs after this call has returned, so it takes copies of the draw function and the
    // style.
    const TileDecoder::JobId job =
        drawer_.Submit([draw = draw_, tile, style = std::string(style)] { return draw(tile, style); });
    drawing_[job] = key;
  }
  // This also drops jobs for another style, as the style is part of the key, and those for which
  // an online copy has turned up meanwhile.
  for (auto it = drawing_.begin(); it != drawing_.end();) {
    if (missing.count(it->second) != 0) {
      ++it;
    } else {
      drawer_.Drop(it->first);
      it = drawing_.erase(it);
    }
  }
}

bool TileSource::TakeDrawn() {
  bool arrived = false;
  for (TileDecoder::Result& result : drawer_.TakeFinished()) {
    const auto it = drawing_.find(result.job);
    if (it == drawing_.end()) continue;  // left the view meanwhile
    // A null picture only ends the job; the next SetWanted that still needs the tile submits it
    // again.
    if (result.sprite) {
      memory_.Put(it->second, std::move(result.sprite));
      arrived = true;
    }
    drawing_.erase(it);
  }
  return arrived;
}

void TileSource::SetWanted(std::string_view style, std::vector<TileId> tiles) {
  wantedStyle_ = style;
  wanted_ = std::move(tiles);
  // Tiles drawn meanwhile are kept, even those the view no longer shows: the next zoom may want them.
  (void)TakeDrawn();
  memory_.SetCapacity(std::max<std::uintmax_t>(memory_.Capacity(), wanted_.size() * kLevelsInMemory));
  // Facts of tiles memory no longer holds go with them.
  std::erase_if(freshness_, [this](const auto& entry) { return !memory_.Contains(entry.first); });
  DrawMissingOfflineTiles(style);
  const OnlineStyle* online = Online(style);
  const auto stillWanted = [&](const std::string& key, TileId tile) {
    return online != nullptr && key == OnlineKey(online->id, tile) &&
           std::find(wanted_.begin(), wanted_.end(), tile) != wanted_.end();
  };
  // Only a request that has not gone out is dropped: one under way finishes into the caches, so
  // no downloaded tile is thrown away and its connection is not closed for a new one to open.
  for (auto it = downloads_.begin(); it != downloads_.end();) {
    if (!stillWanted(it->first, it->second.tile) && http_->CancelQueued(it->second.request)) {
      it = downloads_.erase(it);
    } else {
      ++it;
    }
  }
  // A downloaded tile is decoded whatever the view does; one read from the disk can be read again.
  for (auto it = decoding_.begin(); it != decoding_.end();) {
    if (!it->second.fromDisk || stillWanted(it->second.key, it->second.tile)) {
      ++it;
    } else {
      decoder_.Drop(it->first);
      it = decoding_.erase(it);
    }
  }
}

// With no device to ask, the network counts as reachable and downloads are tried.
bool TileSource::NetworkReachable() const {
  const engine::IDevice* device = runtime_.GetPlatform().device;
  return device == nullptr || device->InternetReachability() != engine::NetworkReachability::NotReachable;
}

// A tile without recorded facts counts as stale, so Pump asks the server for it.
bool TileSource::FreshInMemory(const std::string& key) const {
  if (!memory_.Contains(key)) return false;
  const auto facts = freshness_.find(key);
  return facts != freshness_.end() && facts->second.FreshAt(settings_.wallClock());
}

void TileSource::Pump() {
  if (TakeDrawn()) onTileArrived.Invoke();
  // Finished work is taken in before the network and pause checks, so it still arrives while the
  // provider cannot be asked.
  TakeDecoded();
  // Looked up after the events above, so a handler that calls SetWanted or SetOnlineEnabled is
  // already taken into account.
  const OnlineStyle* online = Online(wantedStyle_);
  if (online == nullptr || !NetworkReachable()) return;
  const double now = runtime_.Time();
  if (now < pausedUntil_) return;
  for (const TileId& tile : wanted_) {
    // As the wanted tiles come nearest first, stopping at the limit gives the free slots to the
    // middle of the view.
    if (static_cast<int>(downloads_.size()) >= settings_.maxRequests) return;
    const std::string key = OnlineKey(online->id, tile);
    if (downloads_.count(key) != 0 || IsDecoding(key)) continue;
    // A tile on disk is taken into memory with its facts, to see whether it needs the network;
    // until the worker has decoded it, nothing is asked.
    if (!memory_.Contains(key)) (void)OnlineSprite(tile, *online);
    // Checked again because OnlineSprite may just have started a decode. A stale tile in memory
    // passes on to StartDownload, which revalidates it.
    if (IsDecoding(key) || FreshInMemory(key)) continue;
    if (const auto retry = retryAt_.find(key); retry != retryAt_.end() && now < retry->second) continue;
    StartDownload(tile, *online, key);
  }
}

double TileSource::WorkDueIn() const {
  if (!drawing_.empty() || !decoding_.empty() || !downloads_.empty()) return 0.0;
  const OnlineStyle* online = Online(wantedStyle_);
  // Whether the network came back is looked at again whenever a frame runs.
  if (online == nullptr || !NetworkReachable()) return engine::kNever;
  const double now = runtime_.Time();
  if (now < pausedUntil_) return pausedUntil_ - now;
  double due = engine::kNever;
  for (const TileId& tile : wanted_) {
    const std::string key = OnlineKey(online->id, tile);
    if (FreshInMemory(key)) continue;
    const auto retry = retryAt_.find(key);
    if (retry == retryAt_.end() || retry->second <= now) return 0.0;
    due = std::min(due, retry->second - now);
  }
  return due;
}

void TileSource::StartDownload(TileId tile, const OnlineStyle& online, const std::string& key) {
  engine::HttpRequest request;
  request.url = TileUrl(online.urlTemplate, tile, settings_.key);
  request.timeoutSeconds = settings_.requestTimeoutSeconds;
  request.owner = life_.Share();
  request.maxBodyBytes = kMaxTileBytes;
  if (const auto facts = freshness_.find(key);
      facts != freshness_.end() && memory_.Contains(key) && !http_->KeepsOwnCache()) {
    request.headers = facts->second.ConditionalHeaders();
  }
  const bool conditional = !request.headers.empty();
  const std::string diskName = DiskName(online.id, tile);
  const engine::HttpRequestId id = http_->Get(
      std::move(request), [this, key, diskName](const engine::HttpResponse& response) { Downloaded(key, diskName, response); });
  downloads_[key] = Download{tile, id, conditional};
}

void TileSource::Downloaded(const std::string& key, const std::string& diskName, const engine::HttpResponse& response) {
  const auto download = downloads_.find(key);
  if (download == downloads_.end()) return;
  const TileId tile = download->second.tile;
  const bool conditional = download->second.conditional;
  downloads_.erase(download);
  const std::int64_t now = settings_.wallClock();
  if (response.status == 429 || response.status >= 500) BackOff(response);
  if (response.Succeeded()) backoffSeconds_ = 0.0;
  if (response.Succeeded() && response.status == 304 && conditional && memory_.Contains(key)) {
    // The copy held is still the server's: it is fresh again, without a download.
    TileFreshness& facts = freshness_[key];
    facts = FreshnessOf(response, now, facts);
    if (disk_) disk_->SetFreshness(diskName, facts);
    retryAt_.erase(key);
    return;
  }
  if (response.Succeeded() && response.status != 304) {
    StartDecode({response.body.begin(), response.body.end()},
                {key, tile, diskName, false, FreshnessOf(response, now), MayStore(response)});
    return;
  }
  if (response.result == engine::HttpResult::TooLarge) ReportFailedTile(key, "is larger than a tile can be");
  // A 304 confirms a copy the request named; unasked, it carries no tile and counts as an error
  // answer. A server that does it once tends to do it for every tile: one line says so.
  if (response.Succeeded() && response.status == 304 && !conditional &&
      !std::exchange(reportedUnaskedNotModified_, true)) {
    engine::Log::Warning(
        "The tile server answered 304 Not Modified to a request that named no copy; "
        "the offline map stands in for such tiles");
  }
  retryAt_[key] = runtime_.Time() + settings_.retrySeconds;
}

void TileSource::StartDecode(std::vector<std::uint8_t> bytes, Decoding decoding) {
  // The worker may finish before this entry exists; that does no harm, because results are matched
  // to entries only later, in TakeDecoded.
  decoding_[decoder_.Submit(std::move(bytes))] = std::move(decoding);
}

bool TileSource::IsDecoding(const std::string& key) const {
  return std::any_of(decoding_.begin(), decoding_.end(), [&](const auto& entry) { return entry.second.key == key; });
}

void TileSource::TakeDecoded() {
  for (TileDecoder::Result& result : decoder_.TakeFinished()) {
    const auto it = decoding_.find(result.job);
    if (it == decoding_.end()) continue;  // left the view meanwhile
    // Moved out and erased before any event is raised, so a handler may call SetWanted, which
    // changes decoding_ itself.
    const Decoding decoded = std::move(it->second);
    decoding_.erase(it);
    if (!result.sprite) {
      // No retry time is set in this branch, so the Pump under way can already ask the provider
      // for the tile.
      if (decoded.fromDisk) {
        // Removed, so it is not read again at every start; it is downloaded again.
        disk_->Remove(decoded.diskName);
        ReportFailedTile(decoded.key, "was damaged in the disk cache and is removed");
        // The basemap stands in for it now, once the view asks again.
        onTileArrived.Invoke();
      } else {
        ReportFailedTile(decoded.key, "is not a PNG or JPEG picture of at most 512 x 512 pixels");
        // Without this wait a body that is no picture would be downloaded again straight away.
        retryAt_[decoded.key] = runtime_.Time() + settings_.retrySeconds;
      }
      continue;
    }
    // Only a tile that decoded goes to the disk.
    if (!decoded.fromDisk && disk_ && decoded.mayStore) disk_->Store(decoded.diskName, result.bytes, decoded.facts);
    memory_.Put(decoded.key, std::move(result.sprite));
    // Set together with the picture: without facts FreshInMemory would fail and the tile would be
    // requested again. Both are in place before the event, so a handler finds the tile ready.
    freshness_[decoded.key] = decoded.facts;
    retryAt_.erase(decoded.key);
    onTileArrived.Invoke();
  }
}

void TileSource::BackOff(const engine::HttpResponse& response) {
  backoffSeconds_ = backoffSeconds_ <= 0.0 ? settings_.retrySeconds : backoffSeconds_ * 2.0;
  backoffSeconds_ = std::min(backoffSeconds_, settings_.maxBackoffSeconds);
  // A server's wait is held to the longest back-off, so one answer cannot stop the tiles for the run.
  const double wait = std::min(RetryAfterSeconds(response, settings_.wallClock()).value_or(backoffSeconds_),
                               settings_.maxBackoffSeconds);
  pausedUntil_ = std::max(pausedUntil_, runtime_.Time() + wait);
}

void TileSource::ReportFailedTile(const std::string& key, std::string_view problem) {
  // The insertion fails for a key already reported, which is what limits the warning to one per
  // tile.
  if (!reported_.insert(key).second) return;
  engine::Log::Warning("The map tile " + key + " " + std::string(problem) + "; the offline map stands in for it");
}

bool TileSource::IsDownloading(TileId tile, std::string_view style) const {
  const OnlineStyle* online = Online(style);
  return online != nullptr && downloads_.count(OnlineKey(online->id, tile)) != 0;
}

}  // namespace mapview
