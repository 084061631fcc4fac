/*
 * Summarises a catalogue already in memory: how many of a dock's facts carry a source, and which
 * app languages its translatable texts lack. EachText is the one walk over those texts, so a new
 * kind of translated text has to be added there to be reported.
 */
#include "catalogue/catalogue_report.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

namespace catalogue {

namespace {

// Calls visit(text, where) for every translatable text of the catalogue.
void EachText(const Catalogue& catalogue, const std::function<void(const LocalText&, const std::string&)>& visit) {
  visit(catalogue.edition.about, "about");
  for (const API::Docks& dock : catalogue.docks) {
    const std::string where = fmt::format("docks[{}] \"{}\"", dock.id, dock.name);
    if (dock.status) visit(dock.status->text, where + " > status");
    for (std::size_t i = 0; i < dock.notes.size(); ++i)
      visit(dock.notes[i].text, fmt::format("{} > notes[{}]", where, i));
  }
}

}  // namespace

SourcedValues CountSourced(const API::Docks& dock) {
  const auto sourced = [](const auto& places) {
    return static_cast<int>(
        std::count_if(places.begin(), places.end(), [](const API::Place& place) { return !place.source.empty(); }));
  };
  // A dock with a status, two notes and one sourced restaurant gives {1, 2, 1}.
  return {dock.status ? 1 : 0, static_cast<int>(dock.notes.size()),
          sourced(dock.nauticalShops) + sourced(dock.restaurants) + sourced(dock.tourismCompanies)};
}

std::vector<std::string> MissingLanguages(const Catalogue& catalogue) {
  std::vector<std::string> lines;
  for (const std::string_view language : kAppLanguages) {
    int missing = 0;
    std::string first;
    EachText(catalogue, [&](const LocalText& text, const std::string& where) {
      // Texts that are empty altogether are not counted as missing a translation.
      if (text.empty() || text.Has(language)) return;
      // The old count is compared, so the place is kept for the first hit alone.
      if (missing++ == 0) first = where;
    });
    if (missing > 0) {
      lines.push_back(fmt::format("{} text{} not written in \"{}\" (shown in English instead), the first: {}", missing,
                                  missing == 1 ? " is" : "s are", language, first));
    }
  }
  return lines;
}

}  // namespace catalogue
