// The catalogue file (data/catalogue.json): one JSON object {"docks": [...]}, with the edition's
// own facts beside it: "version" (a whole number above 0 that each newer publication raises),
// "date" ("YYYY-MM-DD") and "about" (the catalogue's note on its contents, one text per language of
// the app: {"pt": "...", "en": "...", "de": "..."}, see local_text.h). A file without them reads
// as version 0; a published one needs all three (PublicationProblems). Every record lists all of
// its fields by name (JSON keys equal the record fields of api.h; other keys are ignored):
//   texts as strings, numbers as numbers, enumerations by their enumerator names ("Electricity"),
//   arrays as arrays, positions as {"x": longitude, "y": latitude} in decimal degrees.
// What sources say is optional (dock_facts.h), so files without it still read: per dock a "type"
// ("marina", "harbour", "quay", "anchorage"; by default a marina for a main dock, else a
// harbour), a "status" {"value": "open" | "works" | "closed" | "ruined", "text": {...},
// "source": "https://...", "date": "2025-05"} and "notes" [{"topic": "radio" | "berths" |
// "approach" | "anchoring" | "formalities" | "fuel" | "services" | "prices", "text": {...},
// "source", "date"}]; per place a "source" and "sourceDate" for its contacts. A sourced text is
// written in Portuguese and English at least, never empty, in the app's languages only.
// Reading validates what the store relies on: every field present with its type, known enumerator
// names, positions within the world's ranges, each dock's id equal to its position, place ids
// unique within their dock, and what an edition may hold (catalogue_limits.h: the file's size, the
// docks, the places and prices of a dock, the length of a text). The first fault found is reported
// as a CatalogueFileError whose message names the file, the record and the field.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/api.h"
#include "catalogue/local_text.h"

namespace catalogue {

class CatalogueFileError : public std::runtime_error {
 public:
  explicit CatalogueFileError(const std::string& message) : std::runtime_error(message) {}
};

struct CatalogueEdition {
  int version = 0;
  std::string date;
  LocalText about;

  // The note in a language ("pt", "en", "de"); the English one when that language has none, then
  // the Portuguese one.
  [[nodiscard]] std::string About(std::string_view language) const;
};

struct Catalogue {
  CatalogueEdition edition;
  std::vector<API::Docks> docks;
};

[[nodiscard]] Catalogue ReadCatalogue(const std::filesystem::path& file);
// The file's text, read up to limits::kMaxCatalogueBytes: a CatalogueFileError when it cannot be
// read or is larger.
[[nodiscard]] std::string ReadCatalogueText(const std::filesystem::path& file);
// The fault of a file larger than limits::kMaxCatalogueBytes.
[[nodiscard]] CatalogueFileError TooLargeError(std::string_view source);
// The same over a text already read; `source` names it in the messages.
[[nodiscard]] Catalogue ParseWholeCatalogue(std::string_view json, std::string_view source);
// The docks alone.
[[nodiscard]] std::vector<API::Docks> ParseCatalogue(std::string_view json, std::string_view source);

// What a catalogue that is read correctly still lacks to be published as an update: a version, a
// date and the note in both languages. Empty when it can be published.
[[nodiscard]] std::vector<std::string> PublicationProblems(const CatalogueEdition& edition);

}  // namespace catalogue
