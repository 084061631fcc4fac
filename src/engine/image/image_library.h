// The app's image library: the bundle's pictures, by name ("images/marina.png"), read through the
// asset interface once and shared. A picture is decoded when its pixels are first needed, and
// again after the front end let them go (see engine::Texture::ReleasePixels). A name without an
// extension finds the first of .png, .jpg and .jpeg. A missing or unreadable picture gives a
// neutral grey placeholder (or grey pixels of its size, when only its body is damaged), so a
// screen still draws; each such name is warned about once.
//
// A picture the bundle does not have yet (the browser fetches pictures when first needed) shows
// the placeholder meanwhile, grey at the picture's own size when the bundle knows it beforehand
// (IAssets::PendingSize), so screens that lay out by a picture's size do not move when it comes.
// A picture whose size the bundle knows is asked for only once a frame draws it. The library asks
// for a picture again every frame, and when it has come the same sprite takes the
// picture and the layout runs again for its size.
//
// A front end that draws in real time asks for the pixels of the pictures it draws
// (engine::Texture::RequestPixels) and shows the placeholder's grey at the picture's place and size
// until the library's worker has decoded them, so no frame waits for a photo.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform.h"
#include "engine/texture.h"

namespace engine {

class Runtime;

class PictureWorkers;

class ImageLibrary {
 public:
  // Turns a picture file's bytes into a texture, nullptr when it cannot; it runs on the worker.
  using Decode = std::function<std::shared_ptr<Texture>(std::span<const std::uint8_t>)>;
  // The placeholder's grey, also shown where a picture is being decoded.
  static constexpr Color kPlaceholderColor{0.8F, 0.8F, 0.8F, 1.0F};

  // The bundle and the runtime outlive the library. decode: left empty, DecodeImage.
  ImageLibrary(const IAssets& bundle, Runtime& runtime, Decode decode = {});
  ~ImageLibrary();
  ImageLibrary(const ImageLibrary&) = delete;
  ImageLibrary& operator=(const ImageLibrary&) = delete;

  // Sprites of the whole picture with a centred pivot; the same object for the same name.
  [[nodiscard]] std::shared_ptr<Sprite> LoadSprite(const std::string& name);
  [[nodiscard]] bool IsPlaceholder(const Sprite& sprite) const { return sprite.texture == placeholder_; }
  // Pictures asked for that the bundle does not have yet.
  [[nodiscard]] std::size_t Awaited() const;

 private:
  // Gives the sprite its picture (or the placeholder, for one that is missing); false while the
  // bundle is still fetching it.
  bool Fill(const std::string& name, Sprite& sprite) const;
  [[nodiscard]] std::shared_ptr<Texture> LoadTexture(const std::string& name, const std::string& bytes) const;
  // Once a frame: fills the sprites whose pictures have come.
  void TakeArrived();

  const IAssets& bundle_;
  Runtime& runtime_;
  Decode decode_;
  std::shared_ptr<PictureWorkers> workers_;
  int frameCallback_ = 0;
  std::shared_ptr<Texture> placeholder_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
  // A picture the bundle does not have yet, asked for from the frame it is first drawn (drawn is
  // set then, from wherever its pixels are read).
  struct Waiting {
    std::string name;
    std::shared_ptr<std::atomic<bool>> drawn;
  };
  std::vector<Waiting> awaited_;
};

}  // namespace engine
