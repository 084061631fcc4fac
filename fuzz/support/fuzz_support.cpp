/*
 * Ends a fuzz run when a property fails, and empties or fills the data folder whose files the
 * targets then read back through the app's code.
 */
#include "support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fuzz {

void Expect(bool holds, std::string_view what) {
  if (holds) return;
  // A string_view need not end in a null, so its length goes in as the precision.
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

void Clear(const engine::IDataFolder& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove_all(entry.path());
}

std::filesystem::path Write(const engine::IDataFolder& folder, std::string_view name, std::string_view bytes) {
  const std::filesystem::path file = folder.Path() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing forces out buffered bytes, so a failed open or write shows up here.
  if (!out.flush()) throw std::runtime_error("cannot write the fuzz input " + file.string());
  return file;
}

}  // namespace fuzz
