// The catalogue file: it either reads, and the store's helpers take every record it gives, or it
// fails with a CatalogueFileError that names the file. Any other exception, a crash or UB is a fault.
#include <cstddef>
#include <cstdint>

#include "catalogue/catalogue_file.h"
#include "catalogue/docks.h"
#include "support/fuzz_support.h"

using catalogue::Docks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::string_view kSource = "fuzzed-catalogue.json";
  try {
    for (const catalogue::API::Docks& dock : catalogue::ParseCatalogue(fuzz::AsText(data, size), kSource)) {
      (void)Docks::Get_MinimumDockPrice(dock.dockPrices.Items());
      (void)Docks::CheckTextSize(dock.name, 20);
      for (const auto& shop : dock.nauticalShops) (void)Docks::CheckTextSize(shop.email, 12);
    }
  } catch (const catalogue::CatalogueFileError& error) {
    fuzz::Expect(fuzz::Contains(error.what(), kSource), "a catalogue error names the file");
  }
  return 0;
}
