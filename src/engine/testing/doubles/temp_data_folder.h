// A data folder of its own for one test: a fresh folder under the system's temp folder, removed
// with everything in it when the double goes.
#pragma once

#include <filesystem>

#include "engine/platform.h"

namespace engine::testing {

class TempDataFolder final : public IDataFolder {
 public:
  TempDataFolder();
  ~TempDataFolder() override;
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  [[nodiscard]] std::filesystem::path Path() const override { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
