// The bundle's files in the browser: the start set the page preloaded under /bundle/data, and the
// pictures, which the page fetches when the app first asks for one (Request) and writes beside the
// start set, so Read finds them there like any other file. A download that fails or arrives cut
// reads as missing. The site lists each picture's size, so a screen lays it out meanwhile. Each
// finished download wakes the frame loop (web/frame_wake.h), which sleeps while nothing moves, so
// the picture shows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/folder_assets.h"
#include "engine/platform.h"

namespace engine::web {

class WebAssets final : public IAssets {
 public:
  explicit WebAssets(std::filesystem::path folder);

  [[nodiscard]] std::optional<std::string> Read(std::string_view name) const override { return folder_.Read(name); }
  [[nodiscard]] std::string Where(std::string_view name) const override { return folder_.Where(name); }
  // Starts the picture's download on the first ask; false until it has arrived or failed.
  [[nodiscard]] bool Request(std::string_view name) const override;
  // The picture's width and height as the site lists them.
  [[nodiscard]] std::optional<std::pair<int, int>> PendingSize(std::string_view name) const override;

 private:
  FolderAssets folder_;
  std::filesystem::path root_;
};

}  // namespace engine::web
