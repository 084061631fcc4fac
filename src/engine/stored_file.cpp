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
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string LastSystemError() { return std::strerror(errno); }

#if !defined(_WIN32)
// Closes the descriptor on every way out of the reader.
struct FileDescriptor {
  explicit FileDescriptor(int opened) : descriptor(opened) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { ::close(descriptor); }
  int descriptor;
};
#endif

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

// Opens a new file for writing. A file, a link or a pipe at the path (a temporary left by a killed
// write, or something put in its place) is removed first and the file is created afresh, so a
// write neither follows a link nor waits on a pipe; a folder in the way is left, and the write fails.
std::FILE* CreateNewFile(const fs::path& path) {
  std::error_code ignored;
  if (!fs::is_directory(fs::symlink_status(path, ignored))) fs::remove(path, ignored);
#if defined(_WIN32)
  return std::fopen(path.string().c_str(), "wb");
#else
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) return nullptr;
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) ::close(descriptor);
  return file;
#endif
}

// Writes the bytes to a new file; a durable write forces them to the disk before the file closes.
// A file that was created but not written whole is removed.
FileWriteResult WriteNewFile(const fs::path& path, std::string_view bytes, Durability durability) {
  std::FILE* file = CreateNewFile(path);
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
#if !defined(_WIN32)
  // Without blocking (a named pipe would wait for a writer for ever) and without following a link
  // at the path: only a regular file of the folder itself is read.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT) return {StoredFileStatus::Missing, {}};
    return {errno == ELOOP ? StoredFileStatus::NotAFile : StoredFileStatus::Unreadable, {}};
  }
  const FileDescriptor closer{descriptor};
  struct stat facts {};
  if (::fstat(descriptor, &facts) != 0) return {StoredFileStatus::Unreadable, {}};
  if (!S_ISREG(facts.st_mode)) return {StoredFileStatus::NotAFile, {}};
  if (static_cast<std::uintmax_t>(facts.st_size) > maxBytes) return {StoredFileStatus::TooLarge, {}};
  // The size can change under the reader: the bound is kept while reading.
  StoredFile file{StoredFileStatus::Read, {}};
  char chunk[16384];
  for (;;) {
    const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return {StoredFileStatus::Unreadable, {}};
    if (count == 0) break;
    file.bytes.append(chunk, static_cast<std::size_t>(count));
    if (file.bytes.size() > maxBytes) return {StoredFileStatus::TooLarge, {}};
  }
  return file;
#else
  std::error_code error;
  const auto status = fs::symlink_status(path, error);
  if (!fs::exists(status)) return {StoredFileStatus::Missing, {}};
  if (!fs::is_regular_file(status)) return {StoredFileStatus::NotAFile, {}};
  const std::uintmax_t size = fs::file_size(path, error);
  if (!error && size > maxBytes) return {StoredFileStatus::TooLarge, {}};
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return {StoredFileStatus::Unreadable, {}};
  StoredFile file{StoredFileStatus::Read, {}};
  char chunk[16384];
  while (in) {
    in.read(chunk, sizeof chunk);
    file.bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (file.bytes.size() > maxBytes) return {StoredFileStatus::TooLarge, {}};
  }
  if (in.bad()) return {StoredFileStatus::Unreadable, {}};
  return file;
#endif
}

std::string_view Describe(StoredFileStatus status) {
  switch (status) {
    case StoredFileStatus::Read:
      return "read";
    case StoredFileStatus::Missing:
      return "no such file";
    case StoredFileStatus::TooLarge:
      return "too large";
    case StoredFileStatus::NotAFile:
      return "not a regular file";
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
  // Whatever it is: a link is removed, not what it names; a pipe or a folder would stop the next write.
  fs::remove_all(TemporaryPathOf(path), error);
}

}  // namespace engine
