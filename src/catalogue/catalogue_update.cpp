#include "catalogue/catalogue_update.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "catalogue/catalogue_limits.h"
#include "engine/log.h"
#include "engine/stored_file.h"

namespace catalogue {

namespace {

namespace fs = std::filesystem;

constexpr double kTimeoutSeconds = 30.0;

// The ETag file: a line of header text; anything longer is not ours.
constexpr std::uintmax_t kMaxETagBytes = 4096;

// A missing, unreadable or overlong file gives no value, and the request then goes out without
// If-None-Match.
std::optional<std::string> ReadETag(const fs::path& file) {
  engine::StoredFile stored = engine::ReadStoredFile(file, kMaxETagBytes);
  if (stored.status != engine::StoredFileStatus::Read) return std::nullopt;
  return std::move(stored.bytes);
}

// The old file or the new one whole after a kill or a power cut: the user's next start depends on it.
bool WriteDurably(const fs::path& file, std::string_view bytes) {
  const engine::FileWriteResult result = engine::WriteFileAtomically(file, bytes, engine::Durability::Durable);
  if (!result.written) engine::Log::Error("Cannot write " + file.string() + ": " + result.problem);
  return result.written;
}

// A picture of a downloaded catalogue names a file of the app's own pictures: a relative path
// below images/ that cannot climb out of the data folder.
bool IsPicturePath(const std::string& name) {
  const fs::path path(name);
  // The backslash is refused because it separates folders only on Windows: elsewhere images/..\x
  // splits into images and the single name ..\x, which the test for ".." below would not notice.
  if (path.is_absolute() || name.rfind("images/", 0) != 0 || name.find('\\') != std::string::npos) return false;
  // Whole parts are compared, so images/a..b.png passes and images/../x.png does not.
  return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

void CheckPicture(const std::string& name, const std::string& where, std::vector<std::string>& problems) {
  if (!IsPicturePath(name)) {
    problems.push_back(fmt::format("{}: the picture \"{}\" must be a path below images/ without \"..\"", where, name));
  }
}

template <class Place>
void CheckPlaces(const API::SharedArray<Place>& places, const std::string& where, std::vector<std::string>& problems) {
  for (std::size_t i = 0; i < places.size(); ++i) {
    CheckPicture(places[i].photo, fmt::format("{}[{}]", where, i), problems);
  }
}

void CheckPictures(const Catalogue& catalogue, std::vector<std::string>& problems) {
  for (std::size_t i = 0; i < catalogue.docks.size(); ++i) {
    const API::Docks& dock = catalogue.docks[i];
    const std::string where = fmt::format("docks[{}]", i);
    CheckPicture(dock.photo, where, problems);
    CheckPicture(dock.mapImage, where, problems);
    CheckPlaces(dock.nauticalShops, where + ".nauticalShops", problems);
    CheckPlaces(dock.restaurants, where + ".restaurants", problems);
    CheckPlaces(dock.tourismCompanies, where + ".tourismCompanies", problems);
  }
}

}  // namespace

CatalogueCheck CheckPublication(std::string_view json, std::string_view source, int versionInUse) {
  CatalogueCheck check;
  try {
    check.catalogue = ParseWholeCatalogue(json, source);
  } catch (const CatalogueFileError& error) {
    // The catalogue stays empty on this path, so Valid is false; the steps below dereference it
    // and must not be reached.
    check.problems.emplace_back(error.what());
    return check;
  }
  check.problems = PublicationProblems(check.catalogue->edition);
  CheckPictures(*check.catalogue, check.problems);
  const int version = check.catalogue->edition.version;
  // A version below 1 is already listed as missing by PublicationProblems and is not reported
  // again as old. With version 5 in use, a 5 fills notNewer and a 6 leaves it empty.
  if (version >= 1 && version <= versionInUse) {
    check.notNewer = fmt::format("\"version\" {} is not above {}, the version of the catalogue in use", version,
                                 versionInUse);
  }
  return check;
}

std::vector<std::string> CatalogueCheck::All() const {
  std::vector<std::string> all = problems;
  if (!notNewer.empty()) all.push_back(notNewer);
  return all;
}

Catalogue CatalogueUpdate::Choose(Catalogue shipped, const fs::path& folder) {
  const fs::path storedFile = folder / kFileName;
  if (!folder.empty()) {
    // Left by a store that was killed.
    engine::RemoveStaleTemporaryFile(storedFile);
    engine::RemoveStaleTemporaryFile(folder / kETagFileName);
  }
  if (folder.empty()) return shipped;
  // Read as a download is: no larger than one, and only from a regular file of the folder.
  const engine::StoredFile file = engine::ReadStoredFile(storedFile, limits::kMaxCatalogueBytes);
  if (file.status == engine::StoredFileStatus::Missing) return shipped;
  try {
    if (file.status == engine::StoredFileStatus::TooLarge) throw TooLargeError(storedFile.string());
    if (file.status != engine::StoredFileStatus::Read) {
      throw CatalogueFileError(fmt::format("\"{}\" is {}", storedFile.string(), engine::Describe(file.status)));
    }
    Catalogue stored = ParseWholeCatalogue(file.bytes, storedFile.string());
    if (stored.edition.version > shipped.edition.version) return stored;
  } catch (const std::exception& failure) {
    // Whatever goes wrong, memory included, the shipped catalogue still starts the app.
    engine::Log::Warning(std::string("The stored catalogue update is passed over: ") + failure.what());
  }
  return shipped;
}

bool CatalogueUpdate::Store(const fs::path& folder, std::string_view text, const std::string& etag) {
  std::error_code error;
  // The error is not examined, because without the folder the writes below fail and return false.
  // The && there leaves the old ETag in place when the text cannot be written; a new ETag beside
  // the old text would bring a 304 for an edition that is not held.
  fs::create_directories(folder, error);
  // The text first: a kill before the ETag is written only makes the next start download it again.
  return WriteDurably(folder / kFileName, text) && WriteDurably(folder / kETagFileName, etag);
}

CatalogueUpdate::CatalogueUpdate(engine::HttpClient& http, std::string url, fs::path folder, int versionInUse)
    : folder_(std::move(folder)), versionInUse_(versionInUse) {
  engine::HttpRequest request;
  request.url = std::move(url);
  request.timeoutSeconds = kTimeoutSeconds;
  request.owner = life_.Share();
  request.maxBodyBytes = limits::kMaxCatalogueBytes;
  if (const auto etag = ReadETag(folder_ / kETagFileName); etag && !etag->empty()) {
    request.headers.emplace_back("If-None-Match", *etag);
  }
  http.Get(std::move(request), [this](const engine::HttpResponse& response) { Answered(response); });
}

void CatalogueUpdate::Answered(const engine::HttpResponse& response) {
  if (!response.Succeeded()) {
    outcome_ = Outcome::Failed;
    engine::Log::Warning("No catalogue update: " + response.error);
    return;
  }
  // A 304 carries no body, so it is handled before the body is parsed as a catalogue.
  if (response.status == 304) {
    outcome_ = Outcome::NotModified;
    return;
  }
  const CatalogueCheck check = CheckPublication(response.body, "the catalogue update", versionInUse_);
  // Valid does not look at the version, so a complete but old edition goes on to NotNewer instead
  // of Rejected.
  if (!check.Valid()) {
    outcome_ = Outcome::Rejected;
    for (const std::string& problem : check.problems) engine::Log::Error("The catalogue update is ignored: " + problem);
    return;
  }
  const std::string etag = response.Header("etag");
  const int version = check.catalogue->edition.version;
  if (!check.notNewer.empty()) {
    outcome_ = Outcome::NotNewer;
    // The edition in use, under an ETag the next start can ask with.
    if (version == versionInUse_) {
      std::error_code error;
      fs::create_directories(folder_, error);
      (void)WriteDurably(folder_ / kETagFileName, etag);
    }
    return;
  }
  // Stores the body as received, the same text that was just checked; Choose parses it again at
  // the next start.
  if (!Store(folder_, response.body, etag)) {
    outcome_ = Outcome::Failed;
    engine::Log::Error("The catalogue update could not be stored in " + folder_.string());
    return;
  }
  outcome_ = Outcome::Stored;
  engine::Log::Info(
      fmt::format("Catalogue version {} of {} is stored; it is used from the next start", version,
                  check.catalogue->edition.date));
}

}  // namespace catalogue
