// The catalogue file (data/catalogue.json): one JSON object {"docks": [...]}. Every record lists all
// of its fields by name (JSON keys equal the record fields of api.h; other keys are ignored):
//   texts as strings, numbers as numbers, enumerations by their enumerator names ("Electricity"),
//   arrays as arrays, positions as {"x": longitude, "y": latitude} in decimal degrees.
// Reading validates what the store relies on: every field present with its type, known enumerator
// names, positions within the world's ranges, each dock's id equal to its position, place ids
// unique within their dock. The first fault found is reported as a CatalogueFileError whose message
// names the file, the record and the field.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/api.h"
#include "engine/platform.h"

class CatalogueFileError : public std::runtime_error {
 public:
  explicit CatalogueFileError(const std::string& message) : std::runtime_error(message) {}
};

[[nodiscard]] std::vector<API::Docks> ReadCatalogueFile(const engine::IAssets& bundle, std::string_view name);
// The same over a text already read; `source` names it in the messages.
[[nodiscard]] std::vector<API::Docks> ParseCatalogue(std::string_view json, std::string_view source);
