// Checks a catalogue file before it is published at the app's catalogue_url: it must read whole with
// the app's own loader (which refuses a sourced fact without an http/https source or a date, an
// unknown status, and a text that is empty or missing in Portuguese or English), carry a version,
// a date and the note in both languages, and (with --in-use) have a version above that of the
// catalogue the app uses now; what an edition may hold is catalogue/catalogue_limits.h. Prints each
// thing to fix; then, for a file that reads, the texts not yet written in some language of the app
// (warnings) and how many values are sourced per dock.
//
//   brelmo_catalogue_check FILE [--in-use CATALOGUE]
//
// Exit codes: 0 it can be published, 1 it cannot (what to fix is printed), 64 bad usage.
#include <iostream>
#include <string>

#include "catalogue/catalogue_report.h"
#include "catalogue/catalogue_update.h"

int main(int argc, char** argv) {
  constexpr int kUsage = 64;
  std::string file;
  std::string inUse;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--in-use" && i + 1 < argc) {
      inUse = argv[++i];
    } else if (file.empty() && argument.rfind("--", 0) != 0) {
      file = argument;
    } else {
      std::cerr << "Usage: brelmo_catalogue_check FILE [--in-use CATALOGUE]\n";
      return kUsage;
    }
  }
  if (file.empty()) {
    std::cerr << "Usage: brelmo_catalogue_check FILE [--in-use CATALOGUE]\n";
    return kUsage;
  }

  int versionInUse = 0;
  if (!inUse.empty()) {
    try {
      versionInUse = catalogue::ReadCatalogue(inUse).edition.version;
    } catch (const catalogue::CatalogueFileError& error) {
      std::cerr << "The catalogue in use cannot be read: " << error.what() << "\n";
      return kUsage;
    }
  }
  std::string text;
  try {
    text = catalogue::ReadCatalogueText(file);
  } catch (const catalogue::CatalogueFileError& error) {
    std::cout << file << ": cannot be published; fix:\n  - " << error.what() << "\n";
    return 1;
  }
  const catalogue::CatalogueCheck check = catalogue::CheckPublication(text, file, versionInUse);
  if (check.catalogue) {
    for (const std::string& warning : catalogue::MissingLanguages(*check.catalogue)) {
      std::cout << file << ": warning: " << warning << "\n";
    }
    std::cout << "Sourced values per dock:\n";
    for (const catalogue::API::Docks& dock : check.catalogue->docks) {
      const catalogue::SourcedValues sourced = catalogue::CountSourced(dock);
      std::cout << "  docks[" << dock.id << "] " << dock.name << ": " << sourced.Total() << " (status "
                << sourced.status << ", notes " << sourced.notes << ", places " << sourced.places << ")\n";
    }
  }
  if (!check.Publishable()) {
    std::cout << file << ": cannot be published yet; fix:\n";
    for (const std::string& problem : check.All()) std::cout << "  - " << problem << "\n";
    return 1;
  }
  const catalogue::CatalogueEdition& edition = check.catalogue->edition;
  std::cout << file << ": version " << edition.version << " of " << edition.date << ", "
            << check.catalogue->docks.size() << " docks: it can be published\n";
  return 0;
}
