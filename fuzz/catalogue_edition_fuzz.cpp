// A catalogue edition as a download or the checker meets it: the publication check either finds it
// valid, and then it keeps within the content limits, or says what to fix; nothing else escapes.
// Stored as the update in the data folder, it is chosen at start exactly when it is valid and
// newer, and anything else falls back to the shipped catalogue.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "catalogue/catalogue_limits.h"
#include "catalogue/catalogue_update.h"
#include "engine/log.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "support/fuzz_support.h"

namespace limits = catalogue::limits;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::testing::TempDataFolder folder;
  const std::string_view bytes = fuzz::AsText(data, size);
  const engine::LogCapture quiet;

  const catalogue::CatalogueCheck check = catalogue::CheckPublication(bytes, "fuzzed-edition.json", 1);
  fuzz::Expect(check.Valid() || !check.problems.empty(), "an edition that is not valid says why");
  if (check.catalogue) {
    fuzz::Expect(check.catalogue->docks.size() <= limits::kMaxDocks, "no more docks than the limit");
    for (const catalogue::API::Docks& dock : check.catalogue->docks) {
      fuzz::Expect(dock.restaurants.size() <= limits::kMaxPlacesPerDock &&
                       dock.nauticalShops.size() <= limits::kMaxPlacesPerDock &&
                       dock.tourismCompanies.size() <= limits::kMaxPlacesPerDock &&
                       dock.dockPrices.size() <= limits::kMaxPricesPerDock,
                   "no more places or prices in a dock than the limits");
      fuzz::Expect(dock.name.size() <= limits::kMaxTextBytes && dock.workingHours.size() <= limits::kMaxTextBytes,
                   "no text longer than the limit");
    }
  }

  fuzz::Clear(folder);
  const std::filesystem::path updates = folder.Path() / catalogue::CatalogueUpdate::kFolder;
  std::filesystem::create_directories(updates);
  fuzz::Write(
      folder,
      std::string(catalogue::CatalogueUpdate::kFolder) + "/" + std::string(catalogue::CatalogueUpdate::kFileName),
      bytes);
  catalogue::Catalogue shipped;
  shipped.edition.version = 1;
  const catalogue::Catalogue chosen = catalogue::CatalogueUpdate::Choose(shipped, updates);
  const bool newer = check.catalogue && check.catalogue->edition.version > 1;
  fuzz::Expect(chosen.edition.version == (newer ? check.catalogue->edition.version : 1),
               "the stored edition is chosen exactly when it reads and is newer");
  return 0;
}
