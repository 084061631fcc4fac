/*
 * Claims a randomly named folder on construction and deletes the whole tree on destruction.
 */
#include "engine/testing/doubles/temp_data_folder.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::testing {

TempDataFolder::TempDataFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = base / ("brelmo-test-" + std::to_string(random()));
    std::error_code error;
    // Returns false when the name is already taken, so a folder left by another run is not adopted
    // and the next attempt draws a new number.
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = std::move(candidate);
      return;
    }
  }
  throw std::runtime_error("Cannot create a temporary data folder under " + base.string());
}

TempDataFolder::~TempDataFolder() {
  std::error_code error;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, error);
}

}  // namespace engine::testing
