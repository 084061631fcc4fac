/*
 * Turns the credits JSON into a Credits value and stops at the first missing or mistyped field
 * with a CreditsFileError. ReadCreditsFile loads the text and passes it to ParseCredits, which
 * takes strings through Text and the group through GroupOf. The source name and the place in the
 * document are passed along only for the error message.
 */
#include "services/credits.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace services {

namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(std::string_view source, const std::string& problem) {
  throw CreditsFileError("Invalid credits file \"" + std::string(source) + "\": " + problem);
}

enum class Required { NonEmpty, MayBeEmpty };

std::string Text(const Json& record, std::string_view field, std::string_view source, const std::string& where,
                 Required required = Required::NonEmpty) {
  // The type is tested before get, which would otherwise throw the JSON library's own exception.
  // MayBeEmpty still requires the field: a version of "" passes, a missing version fails.
  const auto it = record.find(field);
  if (it == record.end() || !it->is_string() || (required == Required::NonEmpty && it->get<std::string>().empty())) {
    Fail(source, where + ": \"" + std::string(field) + "\" must be a " +
                     (required == Required::NonEmpty ? "non-empty text" : "text"));
  }
  return it->get<std::string>();
}

Credit::Group GroupOf(const std::string& name, std::string_view source, const std::string& where) {
  if (name == "library") return Credit::Group::Library;
  if (name == "font") return Credit::Group::Font;
  if (name == "data") return Credit::Group::Data;
  Fail(source, where + ": \"group\" must be library, font or data");
}

}  // namespace

// "Foo" with version "1.2" gives "Foo 1.2"; an empty version leaves no trailing space.
std::string Credit::Title() const { return version.empty() ? name : name + " " + version; }

std::vector<Credit> Credits::Of(Credit::Group group) const {
  std::vector<Credit> found;
  std::copy_if(credits.begin(), credits.end(), std::back_inserter(found),
               [group](const Credit& credit) { return credit.group == group; });
  return found;
}

Credits ParseCredits(std::string_view json, std::string_view source) {
  // With exceptions switched off, broken JSON yields a discarded value. That is not an object, so
  // the next check reports it as a CreditsFileError.
  const Json document = Json::parse(json, nullptr, false);
  if (!document.is_object()) Fail(source, "not a JSON object");
  const auto project = document.find("project");
  if (project == document.end() || !project->is_object()) Fail(source, "\"project\" must be an object");

  Credits result;
  result.projectName = Text(*project, "name", source, "project");
  result.projectLicence = Text(*project, "licence", source, "project");
  result.projectCopyright = Text(*project, "copyright", source, "project");
  result.offlineMapSource = Text(document, "offline_map_source", source, "the file");

  const auto credits = document.find("credits");
  if (credits == document.end() || !credits->is_array()) Fail(source, "\"credits\" must be an array");
  for (std::size_t i = 0; i < credits->size(); ++i) {
    const Json& entry = (*credits)[i];
    // The index counts from 0, so the second entry is reported as "credit 1".
    const std::string where = "credit " + std::to_string(i);
    if (!entry.is_object()) Fail(source, where + " is not an object");
    result.credits.push_back({GroupOf(Text(entry, "group", source, where), source, where),
                              Text(entry, "name", source, where), Text(entry, "version", source, where, Required::MayBeEmpty),
                              Text(entry, "licence", source, where), Text(entry, "copyright", source, where)});
  }
  return result;
}

Credits ReadCreditsFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file.string(), "cannot be read");
  std::ostringstream text;
  // An empty file leaves the text empty, and ParseCredits then refuses it as not a JSON object.
  text << in.rdbuf();
  return ParseCredits(text.str(), file.string());
}

}  // namespace services
