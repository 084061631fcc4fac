// Files the app keeps in its data folder (settings, cached tiles, saved pictures), read and written
// whole. Reading refuses a file larger than its use allows, so a damaged or foreign file of any size
// costs no more than that bound, and reads only a regular file: it neither waits on a named pipe
// nor follows a link at the path (a link or a pipe reads as NotAFile, which callers treat as a
// damaged file). Writing goes to a temporary file beside the target, which is then
// renamed over it, so a crash or a kill leaves either the old or the new content, never half of one;
// a durable write also forces the content and the folder's entry to the disk, so the new file
// survives a power cut. Nothing here logs or throws: the caller says what failed and where.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class StoredFileStatus {
  Read,        // bytes holds the whole file
  Missing,     // no file at the path
  TooLarge,    // more bytes than the bound: damaged or not ours
  NotAFile,    // a link, a pipe, a folder or a device where a file should be: damaged or not ours
  Unreadable,  // there, but the system refuses to read it
};

struct StoredFile {
  StoredFileStatus status = StoredFileStatus::Missing;
  std::string bytes;
};

[[nodiscard]] StoredFile ReadStoredFile(const std::filesystem::path& path, std::uintmax_t maxBytes);
// What a status means, in plain words: "read", "no such file", "too large", "not a regular file",
// "cannot be read".
[[nodiscard]] std::string_view Describe(StoredFileStatus status);

enum class Durability {
  // Content and folder entry on the disk before the call returns: files that hold the user's choices.
  Durable,
  // Atomic, but left to the system's own flushing: files whose loss costs only a download again.
  AtomicOnly,
};

struct FileWriteResult {
  bool written = false;
  std::string problem;  // what went wrong, in plain words, when not written
};

[[nodiscard]] FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                                  Durability durability);

// The temporary file a write of `path` goes through: the path with kTemporarySuffix added.
inline constexpr std::string_view kTemporarySuffix = ".tmp";
[[nodiscard]] std::filesystem::path TemporaryPathOf(const std::filesystem::path& path);
// Removes the temporary file a killed write of `path` left behind, if any, whatever it is.
void RemoveStaleTemporaryFile(const std::filesystem::path& path);

}  // namespace engine
