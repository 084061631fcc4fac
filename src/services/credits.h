// The credits of the app (data/credits.json): the project's own licence, every library, font and
// data set it links or ships with its version, licence and copyright, and the short source line
// the offline map shows. The credits page and the map both read this one file, and THIRD_PARTY.md
// lists the same (a test keeps the two in step).
//
//   {"project": {"name", "licence", "copyright"},
//    "offline_map_source": "...",
//    "credits": [{"group": "library" | "font" | "data", "name", "version", "licence", "copyright"}]}
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class CreditsFileError : public std::runtime_error {
 public:
  explicit CreditsFileError(const std::string& message) : std::runtime_error(message) {}
};

struct Credit {
  enum class Group { Library, Font, Data };
  Group group = Group::Library;
  std::string name;
  std::string version;  // empty for data without releases
  std::string licence;
  std::string copyright;

  // The name with its version, as the credits page shows it.
  [[nodiscard]] std::string Title() const;
};

struct Credits {
  static constexpr std::string_view kFileName = "credits.json";

  std::string projectName;
  std::string projectLicence;
  std::string projectCopyright;
  std::string offlineMapSource;
  std::vector<Credit> credits;
  // Where the licence texts' index is (a file:// address natively, the site's licences/ folder in
  // the browser); set by the app, not read from the file. Empty: the page has no link to it.
  std::string licenceIndexUrl;

  // The entries of one group, in file order.
  [[nodiscard]] std::vector<Credit> Of(Credit::Group group) const;
};

// Throws CreditsFileError naming the file and the field when it cannot be read or lacks a field.
[[nodiscard]] Credits ReadCreditsFile(const std::filesystem::path& file);
[[nodiscard]] Credits ParseCredits(std::string_view json, std::string_view source);

}  // namespace services
