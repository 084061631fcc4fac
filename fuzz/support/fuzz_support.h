// What the fuzz targets share: a check that stops the run with a message (libFuzzer then keeps
// the input that broke it), the input as text, and the files of a data folder, for the formats the
// app reads from files, so those targets go through the same reading code as the app. The folder
// itself is a TempDataFolder, one for the whole run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/platform.h"

namespace fuzz {

// Aborts with `what` on standard error when the property does not hold.
void Expect(bool holds, std::string_view what);

[[nodiscard]] inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

[[nodiscard]] inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Removes everything in the folder.
void Clear(const engine::IDataFolder& folder);
// Writes the bytes as the file `name` in the folder and returns its path.
std::filesystem::path Write(const engine::IDataFolder& folder, std::string_view name, std::string_view bytes);

}  // namespace fuzz
