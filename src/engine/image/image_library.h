// The app's image library: the bundle's pictures, by name ("images/marina.png"), read through the
// asset interface once and shared. A picture is decoded when its pixels are first needed, and
// again after the front end let them go (see engine::Texture::ReleasePixels). A name without an
// extension finds the first of .png, .jpg and .jpeg. A missing or unreadable picture gives a
// neutral grey placeholder (or grey pixels of its size, when only its body is damaged), so a
// screen still draws; each such name is warned about once.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform.h"
#include "engine/texture.h"

namespace engine {

class ImageLibrary {
 public:
  // The bundle outlives the library.
  explicit ImageLibrary(const IAssets& bundle);

  // Sprites of the whole picture with a centred pivot; the same object for the same name.
  [[nodiscard]] std::shared_ptr<Sprite> LoadSprite(const std::string& name);
  [[nodiscard]] bool IsPlaceholder(const Sprite& sprite) const { return sprite.texture == placeholder_; }

 private:
  [[nodiscard]] std::shared_ptr<Texture> LoadTexture(const std::string& name) const;

  const IAssets& bundle_;
  std::shared_ptr<Texture> placeholder_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
