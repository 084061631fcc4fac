// Newer catalogues without a new release. When the configuration names a catalogue_url, the app
// asks it once at start, in the background, for a newer edition, sending the ETag of the edition
// it holds (If-None-Match). An answer is taken only when the catalogue's own loader reads it
// whole, it has what a publication needs (a version, a date, the note in both languages) and its
// version is above the one in use. It is then stored in the data folder (written under a temporary
// name, forced to the disk and renamed, so a kill leaves the old file or the new one whole) and
// used from the next start: the screens never change under the user. Anything else (no network,
// an error status, a bad or an older file) is logged and changes nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "engine/http/http_client.h"
#include "engine/object_ref.h"

namespace catalogue {

// What a publisher must fix before a catalogue file can be published as an update of the one in
// use (of version versionInUse): the loader's fault, the facts a publication needs, pictures that
// are not the app's own, and a version that is not newer. The catalogue is there when it reads whole.
struct CatalogueCheck {
  std::optional<Catalogue> catalogue;
  std::vector<std::string> problems;  // all but the version's
  std::string notNewer;               // why the version is not newer; empty when it is

  [[nodiscard]] bool Valid() const { return catalogue.has_value() && problems.empty(); }
  [[nodiscard]] bool Publishable() const { return Valid() && notNewer.empty(); }
  // Every problem, the version's last.
  [[nodiscard]] std::vector<std::string> All() const;
};
[[nodiscard]] CatalogueCheck CheckPublication(std::string_view json, std::string_view source, int versionInUse);

class CatalogueUpdate {
 public:
  // Below the persistent data folder.
  static constexpr std::string_view kFolder = "catalogue";
  static constexpr std::string_view kFileName = "catalogue.json";
  static constexpr std::string_view kETagFileName = "catalogue.etag";

  enum class Outcome {
    Pending,      // no answer yet
    Stored,       // a newer catalogue is stored, for the next start
    NotModified,  // 304: the stored one is the latest
    NotNewer,     // a valid catalogue, but not above the one in use
    Rejected,     // the answer does not hold a publishable catalogue
    Failed,       // no answer, an error status, or the store failed
  };

  // The catalogue to use at start: the one stored in the folder when it reads whole and is newer
  // than the shipped one, otherwise the shipped one. A stored file that does not read is logged and
  // passed over.
  [[nodiscard]] static Catalogue Choose(Catalogue shipped, const std::filesystem::path& folder);
  // Writes the catalogue's text and its ETag into the folder, the text first; false when it cannot.
  static bool Store(const std::filesystem::path& folder, std::string_view text, const std::string& etag);

  // Sends the request at once; the client must outlive the update.
  CatalogueUpdate(engine::HttpClient& http, std::string url, std::filesystem::path folder, int versionInUse);
  CatalogueUpdate(const CatalogueUpdate&) = delete;
  CatalogueUpdate& operator=(const CatalogueUpdate&) = delete;

  [[nodiscard]] Outcome Result() const { return outcome_; }

 private:
  void Answered(const engine::HttpResponse& response);

  std::filesystem::path folder_;
  int versionInUse_;
  Outcome outcome_ = Outcome::Pending;
  engine::LifeToken life_;
};

}  // namespace catalogue
