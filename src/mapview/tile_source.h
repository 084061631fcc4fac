// Where the map's tiles come from. Every style has the offline basemap, drawn on worker threads as
// the view asks for its tiles, nearest the view's centre first. A style with an online URL
// template also has the provider's tiles: downloaded through the HTTP client at most a few at a
// time, the tiles nearest the view's centre first, decoded on a worker thread (downloaded and
// cached ones alike) and kept in a memory cache and a bounded disk cache. A tile that is not at
// hand shows the offline basemap in its place until it is; while neither is, the view shows a
// tile of another level that memory holds, scaled (StandInsFor). No frame waits for a tile. A failed
// download (no network, an error status, a time-out, a body that is not a picture) is tried again
// after a while. A download of a tile that left the view is dropped while it waits; once under
// way, it finishes into the caches (closing its connection would only open another), and so does
// its decode; reads from the disk of such tiles are dropped. A tile is a PNG or
// JPEG of at most 512 x 512 pixels in at most kMaxTileBytes: a larger body is not read past the
// bound, a larger picture is not decoded, and neither reaches the disk cache; such a tile, and a
// cached tile that no longer decodes (which is then removed), is logged once as a warning. Nothing
// here raises or shows an error, and no URL is logged (it may carry the key).
//
// By the tile servers' usage policies: each tile keeps the server's ETag, Last-Modified and
// freshness (tile_freshness.h); a stale tile is still shown and asked for again with its
// validators, a 304 renewing it without a download (a 304 to a request that named no copy is an
// error answer, logged once). In the browser the request goes without them: the browser's own HTTP
// cache revalidates (HttpClient::KeepsOwnCache). A 429 or a 5xx answer stops every request to the
// provider for its Retry-After, or for a back-off that doubles with each such answer in a row (from
// retrySeconds up to maxBackoffSeconds, which bounds a Retry-After too).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/event.h"
#include "engine/http/http_client.h"
#include "engine/object_ref.h"
#include "engine/texture.h"
#include "mapview/lru_cache.h"
#include "mapview/offline_basemap.h"
#include "mapview/tile_decoder.h"
#include "mapview/tile_disk_cache.h"
#include "mapview/tile_freshness.h"
#include "mapview/web_mercator.h"

namespace engine {
class Runtime;
}

namespace mapview {

struct TileSourceSettings {
  // The online URL template per style text, with {x}, {y}, {z} and optionally {key}. A style
  // without one (the default for all) shows the offline basemap only.
  std::map<std::string, std::string, std::less<>> urlTemplates;
  // Put in for {key}, URL-escaped.
  std::string key;
  // The provider's credit, shown on the map while its tiles are on, and the copyright page a tap
  // on it opens (empty: the credit is not a link).
  std::string attribution;
  std::string attributionUrl;
  // The offline basemap's source line, shown while the map draws it.
  std::string offlineAttribution;
  // The disk cache's folder; empty keeps downloaded tiles in memory only.
  std::filesystem::path cacheFolder;
  std::uintmax_t diskCacheBytes = std::uintmax_t{64} << 20U;
  // Tiles kept in memory, offline and online together, at the least; the bound grows with the
  // view to hold kLevelsInMemory levels of it, so zooming in and out finds the levels around.
  std::size_t memoryTiles = 96;
  // Requests in flight at once; the HTTP client keeps to 2 per host besides.
  int maxRequests = 2;
  double requestTimeoutSeconds = 10.0;
  double retrySeconds = 15.0;
  double maxBackoffSeconds = 600.0;
  // Wall-clock seconds since the epoch, for the tiles' freshness; tests set their own clock.
  std::function<std::int64_t()> wallClock = SystemSeconds;
  // Whether online tiles are shown; off, the map draws the offline basemap only.
  bool onlineEnabled = true;

  [[nodiscard]] static std::int64_t SystemSeconds();
};

// Part of a tile of another level, shown in place of a tile not yet at hand: the picture (its
// rectangle the part to show) and where it goes, in view units from the missing tile's top-left.
struct TilePiece {
  std::shared_ptr<engine::Sprite> sprite;
  engine::Rect place;
};

class TileSource {
 public:
  // Draws an offline tile of a style; run on the drawing workers, so it must touch nothing the
  // main thread uses.
  using DrawTile = std::function<std::shared_ptr<engine::Sprite>(TileId tile, std::string_view style)>;

  // Levels of the view the memory cache holds at the least.
  static constexpr std::size_t kLevelsInMemory = 6;
  // How many levels up a missing tile looks for a tile to stand in for it.
  static constexpr int kStandInLevels = 4;

  // http may be nullptr: then no style has online tiles. decode turns a tile's bytes into a
  // picture on the worker; left empty, it is the tile source's own decoding. draw makes the
  // offline tiles; left empty, the basemap draws them.
  TileSource(engine::Runtime& runtime, std::shared_ptr<const OfflineBasemap> basemap, TileSourceSettings settings,
             engine::HttpClient* http, TileDecoder::Decode decode = {}, DrawTile draw = {});
  ~TileSource();
  TileSource(const TileSource&) = delete;
  TileSource& operator=(const TileSource&) = delete;

  // What to show for the tile now: the online tile when it is in memory, otherwise the offline
  // basemap's when memory has it; nullptr while neither is at hand.
  [[nodiscard]] std::shared_ptr<engine::Sprite> SpriteFor(TileId tile, std::string_view style);
  // What memory has to show in place of a tile that is not at hand: its four children when all
  // are there (each on its quarter), otherwise the nearest ancestor up to kStandInLevels levels
  // up (the part over the tile, scaled up), otherwise those children that are there; empty when
  // there is none.
  [[nodiscard]] std::vector<TilePiece> StandInsFor(TileId tile, std::string_view style);
  // The tiles the view shows, nearest its centre first. Downloads, decodes and drawings of any
  // other tile are dropped, and the offline tiles these need and memory lacks are handed to the
  // drawing workers.
  void SetWanted(std::string_view style, std::vector<TileId> tiles);
  // Takes in the tiles the workers have decoded or drawn and starts downloads of wanted tiles as
  // request slots free up; run once per frame.
  void Pump();
  // How long Pump can wait for its next work (see engine::Runtime::NextFrameDueIn): 0 while tiles
  // are being drawn, decoded or downloaded, or one is to be asked for; else the time to the next
  // retry or the end of a back-off.
  [[nodiscard]] double WorkDueIn() const;

  [[nodiscard]] bool HasOnlineTiles(std::string_view style) const;
  // Switches the provider's tiles on or off; off drops their downloads and shows the basemap.
  void SetOnlineEnabled(bool enabled);
  // The credit for what the view of a style draws: the provider's while its tiles fill the view,
  // the offline basemap's source line while none of them is at hand (no network, not yet
  // downloaded, switched off), both while the view shows some of each.
  [[nodiscard]] std::string Attribution(std::string_view style) const;
  // Whether that credit names the provider.
  [[nodiscard]] bool CreditsProvider(std::string_view style) const;
  [[nodiscard]] const std::string& AttributionUrl() const { return settings_.attributionUrl; }

  // Raised when a downloaded or drawn tile has arrived and is ready to show, and when a cached
  // tile proved damaged (the basemap is to be drawn in its place).
  engine::Event<> onTileArrived;

  [[nodiscard]] int DownloadsInFlight() const { return static_cast<int>(downloads_.size()); }
  [[nodiscard]] bool IsDownloading(TileId tile, std::string_view style) const;
  // Tiles handed to the worker and not yet taken in.
  [[nodiscard]] int DecodesPending() const { return static_cast<int>(decoding_.size()); }
  // Offline tiles handed to the drawing workers and not yet taken in.
  [[nodiscard]] int DrawingsPending() const { return static_cast<int>(drawing_.size()); }

 private:
  // A style's provider: its URL template and the name its cache entries go by.
  struct OnlineStyle {
    std::string urlTemplate;
    std::string id;
  };
  struct Download {
    TileId tile;
    engine::HttpRequestId request = 0;
    bool conditional = false;  // sent the validators of the copy held
  };
  // A tile on the worker: downloaded (to be stored on disk once it proves a picture) or read
  // from the disk (to be removed there if it does not).
  struct Decoding {
    std::string key;
    TileId tile;
    std::string diskName;
    bool fromDisk = false;
    TileFreshness facts;      // what the server (or the disk) said of it
    bool mayStore = false;    // a download the server lets the disk keep
  };

  [[nodiscard]] const OnlineStyle* Online(std::string_view style) const;
  [[nodiscard]] std::shared_ptr<engine::Sprite> OnlineSprite(TileId tile, const OnlineStyle& online);
  [[nodiscard]] std::shared_ptr<engine::Sprite> OfflineSprite(TileId tile, std::string_view style);
  // The online tile (when the style has them) or else the offline one, from memory only.
  [[nodiscard]] std::shared_ptr<engine::Sprite> HeldSprite(TileId tile, std::string_view style);
  void DrawMissingOfflineTiles(std::string_view style);
  // Puts the drawn offline tiles in memory; whether there were any.
  bool TakeDrawn();
  // A plain download, or a revalidation when the tile is held (in memory) with its facts.
  void StartDownload(TileId tile, const OnlineStyle& online, const std::string& key);
  void Downloaded(const std::string& key, const std::string& diskName, const engine::HttpResponse& response);
  void StartDecode(std::vector<std::uint8_t> bytes, Decoding decoding);
  void TakeDecoded();
  [[nodiscard]] bool IsDecoding(const std::string& key) const;
  // Takes the answer's word on when to ask the provider again after a 429 or a 5xx.
  void BackOff(const engine::HttpResponse& response);
  [[nodiscard]] bool FreshInMemory(const std::string& key) const;
  // One warning per tile for the whole run, however often it is tried again.
  void ReportFailedTile(const std::string& key, std::string_view problem);
  [[nodiscard]] bool NetworkReachable() const;
  // How many tiles of the view memory holds from the provider of the style.
  [[nodiscard]] int OnlineTilesHeld(std::string_view style) const;

  engine::Runtime& runtime_;
  std::shared_ptr<const OfflineBasemap> basemap_;
  TileSourceSettings settings_;
  engine::HttpClient* http_;
  std::map<std::string, OnlineStyle, std::less<>> online_;  // by style text
  LruCache<std::shared_ptr<engine::Sprite>> memory_;
  std::optional<TileDiskCache> disk_;
  std::string wantedStyle_;
  std::vector<TileId> wanted_;
  std::unordered_map<std::string, Download> downloads_;  // by memory key
  std::unordered_map<std::string, double> retryAt_;      // by memory key: the time of the next try
  std::map<TileDecoder::JobId, Decoding> decoding_;
  DrawTile draw_;
  std::map<TileDecoder::JobId, std::string> drawing_;  // the memory keys of the offline tiles being drawn
  // What the server said of the online tiles in memory, by memory key.
  std::unordered_map<std::string, TileFreshness> freshness_;
  // No request to the provider before this run time; the back-off doubles with each refusal in a row.
  double pausedUntil_ = 0.0;
  double backoffSeconds_ = 0.0;
  std::unordered_set<std::string> reported_;             // memory keys of tiles logged as failed
  bool reportedUnaskedNotModified_ = false;
  engine::LifeToken life_;
  // Last, so their workers stop before the rest goes.
  TileDecoder decoder_;
  TileDecoder drawer_;
};

}  // namespace mapview
