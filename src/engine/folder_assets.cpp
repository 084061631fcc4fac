/*
 * Reads a bundled file whole into a string, once its name has proved to be a relative path without
 * parent steps.
 */
#include "engine/folder_assets.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace engine {

std::optional<std::string> FolderAssets::Read(std::string_view name) const {
  const std::filesystem::path relative(name);
  if (relative.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative) {
    // Compared part by part, so "a/../b" is refused while a file named "a..b" can be read.
    if (part == "..") return std::nullopt;
  }
  const std::filesystem::path file = folder_ / relative;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) bytes.append(buffer, read);
  // A read of 0 bytes means either the end or an error; without this test a broken read would pass
  // for a shorter file.
  if (std::ferror(in.get()) != 0) return std::nullopt;
  return bytes;
}

}  // namespace engine
