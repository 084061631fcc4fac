#include "engine/image/image_library.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/image/image_codec.h"
#include "engine/image/picture_workers.h"

namespace engine {
namespace {

constexpr int kPlaceholderSize = 4;
constexpr Color kPlaceholderColor = ImageLibrary::kPlaceholderColor;

std::shared_ptr<Texture> MakePlaceholder() {
  auto texture = std::make_shared<Texture>(kPlaceholderSize, kPlaceholderSize);
  texture->SetPixels(std::vector<Color>(kPlaceholderSize * kPlaceholderSize, kPlaceholderColor));
  texture->name = "placeholder";
  return texture;
}

// Grey pixels of a picture's size: what shows where its own cannot (yet).
std::vector<std::uint8_t> GreyPixels(std::pair<int, int> size) {
  Texture grey(size.first, size.second);
  grey.SetPixels(
      std::vector<Color>(static_cast<size_t>(size.first) * static_cast<size_t>(size.second), kPlaceholderColor));
  return std::move(grey.MutablePixels());
}

[[nodiscard]] bool WithinPhotoLimits(std::pair<int, int> size) {
  return size.first > 0 && size.second > 0 && size.first <= kPhotoLimits.maxWidth &&
         size.second <= kPhotoLimits.maxHeight;
}

// Grey at a picture's size, made when first drawn; drawn (if any) hears of that.
std::shared_ptr<Texture> WaitingTexture(const std::string& name, std::pair<int, int> size,
                                        std::function<void()> drawn = {}) {
  auto waiting = std::make_shared<Texture>(size.first, size.second, [size, drawn = std::move(drawn)] {
    if (drawn) drawn();
    return GreyPixels(size);
  });
  waiting->name = name;
  return waiting;
}

// The picture's bytes: the name as given, or with the first extension that finds one. Ready is
// false while the bundle is still fetching a name that comes before the one found; pendingSize is
// that picture's size, when the bundle knows it already.
struct Found {
  bool ready = true;
  std::optional<std::string> bytes;
  std::optional<std::pair<int, int>> pendingSize;
};

Found FindPicture(const IAssets& bundle, const std::string& name) {
  const auto look = [&bundle](const std::string& candidate) -> std::optional<Found> {
    if (!bundle.Request(candidate)) return Found{false, std::nullopt, bundle.PendingSize(candidate)};
    if (std::optional<std::string> bytes = bundle.Read(candidate)) return Found{true, std::move(bytes), std::nullopt};
    return std::nullopt;
  };
  if (std::filesystem::path(name).has_extension()) return look(name).value_or(Found{});
  for (const char* extension : {".png", ".jpg", ".jpeg"}) {
    if (std::optional<Found> found = look(name + extension)) return *std::move(found);
  }
  return {};
}

}  // namespace

ImageLibrary::ImageLibrary(const IAssets& bundle, Runtime& runtime, Decode decode)
    : bundle_(bundle),
      runtime_(runtime),
      decode_(decode ? std::move(decode) : [](std::span<const std::uint8_t> bytes) { return DecodeImage(bytes); }),
      workers_(std::make_shared<PictureWorkers>()),
      placeholder_(MakePlaceholder()) {
  // Pictures on the way and decodes on the worker want frames, to be taken in and shown.
  frameCallback_ = runtime_.AddFrameCallback([this] { TakeArrived(); }, [this] {
    return Awaited() == 0 && workers_->Pending() == 0 ? kNever : 0.0;
  });
}

ImageLibrary::~ImageLibrary() { runtime_.RemoveFrameCallback(frameCallback_); }

std::shared_ptr<Sprite> ImageLibrary::LoadSprite(const std::string& name) {
  if (const auto cached = sprites_.find(name); cached != sprites_.end()) return cached->second;
  auto sprite = Sprite::FromTexture(placeholder_, name);
  sprites_.emplace(name, sprite);
  auto drawn = std::make_shared<std::atomic<bool>>(true);
  // A picture the bundle fetches when asked, and whose size it knows: grey at that size, asked for
  // once a frame draws it, so a screen built but not shown (or a row scrolled away) costs no download.
  if (const std::optional size = bundle_.PendingSize(name); size && WithinPhotoLimits(*size)) {
    drawn->store(false);
    *sprite = std::move(*Sprite::FromTexture(WaitingTexture(name, *size, [drawn] { drawn->store(true); }), name));
    awaited_.push_back({name, std::move(drawn)});
  } else if (!Fill(name, *sprite)) {
    awaited_.push_back({name, std::move(drawn)});
  }
  return sprite;
}

bool ImageLibrary::Fill(const std::string& name, Sprite& sprite) const {
  const Found found = FindPicture(bundle_, name);
  if (!found.ready) {
    // Grey at the picture's own size while it comes, so the layout is the one it will have.
    if (sprite.texture == placeholder_ && found.pendingSize && WithinPhotoLimits(*found.pendingSize)) {
      sprite = std::move(*Sprite::FromTexture(WaitingTexture(name, *found.pendingSize), name));
    }
    return false;
  }
  std::shared_ptr<Texture> texture;
  if (found.bytes) {
    texture = LoadTexture(name, *found.bytes);
  } else {
    Log::Warning("Missing image \"" + name + "\" in " + bundle_.Where(""));
  }
  if (!texture) texture = placeholder_;
  sprite = std::move(*Sprite::FromTexture(std::move(texture), name));
  return true;
}

std::size_t ImageLibrary::Awaited() const {
  return std::count_if(awaited_.begin(), awaited_.end(), [](const Waiting& picture) { return picture.drawn->load(); });
}

void ImageLibrary::TakeArrived() {
  const size_t before = awaited_.size();
  std::erase_if(awaited_, [this](const Waiting& picture) {
    return picture.drawn->load() && Fill(picture.name, *sprites_.at(picture.name));
  });
  // A picture that came has its own size, which the layout may go by.
  if (awaited_.size() != before) runtime_.MarkLayoutDirty();
}

std::shared_ptr<Texture> ImageLibrary::LoadTexture(const std::string& name, const std::string& bytes) const {
  auto pixels = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  std::shared_ptr<Texture> texture;
  const auto header = ReadPictureHeader(*pixels);
  if (header && WithinPhotoLimits({header->width, header->height})) {
    const std::pair size{header->width, header->height};
    // Decoded when first drawn or read, and again after the front end let the pixels go: a
    // picture costs its file's bytes until then.
    auto source = [decode = decode_, pixels, name, size, warned = false]() mutable {
      std::shared_ptr<Texture> decoded = decode(*pixels);
      if (decoded && decoded->Width() == size.first && decoded->Height() == size.second) {
        return std::move(decoded->MutablePixels());
      }
      if (!std::exchange(warned, true)) Log::Warning("Cannot decode image \"" + name + "\"");
      return GreyPixels(size);
    };
    texture = std::make_shared<Texture>(size.first, size.second, std::move(source));
    // Read on the worker when the front end asks for the pixels of a picture it draws.
    texture->SetPixelRequest([workers = std::weak_ptr<PictureWorkers>(workers_),
                              weak = std::weak_ptr<const Texture>(texture)] {
      const std::shared_ptr<PictureWorkers> alive = workers.lock();
      const std::shared_ptr<const Texture> picture = weak.lock();
      if (!alive || !picture) return false;
      alive->Queue(picture);
      return !picture->PixelsAtHand();
    });
  } else {
    texture = DecodeImage(*pixels);
  }
  if (!texture) {
    Log::Warning("Cannot decode image \"" + name + "\"");
    return nullptr;
  }
  texture->name = name;
  return texture;
}

}  // namespace engine
