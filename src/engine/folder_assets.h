// The bundled files as a folder of the file system: the app's share folder on the desktop, the
// preloaded /bundle in the browser, a test's own folder.
#pragma once

#include <filesystem>
#include <utility>

#include "engine/platform.h"

namespace engine {

class FolderAssets final : public IAssets {
 public:
  explicit FolderAssets(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Only regular files inside the folder: a name with ".." or an absolute one finds nothing.
  [[nodiscard]] std::optional<std::string> Read(std::string_view name) const override;
  [[nodiscard]] std::string Where(std::string_view name) const override { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
