#include "engine/stored_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string LastSystemError() { return std::strerror(errno); }

// Forces the folder's entries to the disk, so a rename into it survives a power cut. Not every
// file system can sync a folder; the rename is done either way, so a refusal is not a failure.
void SyncFolder(const fs::path& folder) {
#if !defined(_WIN32)
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  (void)::fsync(descriptor);
  ::close(descriptor);
#else
  (void)folder;
#endif
}

// Writes the bytes to a new file; a durable write forces them to the disk before the file closes.
// A file that was created but not written whole is removed; what stands in the way of creating it
// is left alone.
FileWriteResult WriteNewFile(const fs::path& path, std::string_view bytes, Durability durability) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return {false, LastSystemError()};
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  if (written && durability == Durability::Durable) {
#if defined(_WIN32)
    written = _commit(_fileno(file)) == 0;
#else
    written = ::fsync(::fileno(file)) == 0;
#endif
  }
  std::string problem = written ? std::string() : LastSystemError();
  if (std::fclose(file) != 0 && written) {
    problem = LastSystemError();
    written = false;
  }
  if (!written) {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
  return {written, problem};
}

}  // namespace

StoredFile ReadStoredFile(const fs::path& path, std::uintmax_t maxBytes) {
  std::error_code error;
  const auto status = fs::status(path, error);
  if (!fs::exists(status)) return {StoredFileStatus::Missing, {}};
  if (fs::is_regular_file(status)) {
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > maxBytes) return {StoredFileStatus::TooLarge, {}};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return {StoredFileStatus::Unreadable, {}};
  // The size can change under the reader, and special files have none: the bound is kept while reading.
  StoredFile file{StoredFileStatus::Read, {}};
  char chunk[16384];
  while (in) {
    in.read(chunk, sizeof chunk);
    file.bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (file.bytes.size() > maxBytes) return {StoredFileStatus::TooLarge, {}};
  }
  if (in.bad()) return {StoredFileStatus::Unreadable, {}};
  return file;
}

std::string_view Describe(StoredFileStatus status) {
  switch (status) {
    case StoredFileStatus::Read:
      return "read";
    case StoredFileStatus::Missing:
      return "no such file";
    case StoredFileStatus::TooLarge:
      return "too large";
    case StoredFileStatus::Unreadable:
      break;
  }
  return "cannot be read";
}

FileWriteResult WriteFileAtomically(const fs::path& path, std::string_view bytes, Durability durability) {
  const fs::path temporary = TemporaryPathOf(path);
  const FileWriteResult result = WriteNewFile(temporary, bytes, durability);
  if (!result.written) return result;
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return {false, error.message()};
  }
  if (durability == Durability::Durable) SyncFolder(path.parent_path());
  return result;
}

fs::path TemporaryPathOf(const fs::path& path) {
  fs::path temporary = path;
  temporary += kTemporarySuffix;
  return temporary;
}

void RemoveStaleTemporaryFile(const fs::path& path) {
  std::error_code error;
  const fs::path temporary = TemporaryPathOf(path);
  if (fs::is_regular_file(temporary, error)) fs::remove(temporary, error);
}

}  // namespace engine
