/*
 * Loads the catalogue file into a plain list of docks, and stretches such a list to a requested
 * length by cycling through it.
 */
#include "synthetic_catalogue.h"

#include <stdexcept>
#include <string>

#include "catalogue/docks.h"
#include "engine/platform.h"

namespace bench {

namespace API = catalogue::API;

std::vector<API::Docks> RealDocks() {
  const engine::Platform none;
  catalogue::Docks store(none);
  // Throwing here stops a benchmark from quietly measuring an empty catalogue.
  if (!store.LoadCatalogue(BRELMO_CATALOGUE_FILE)) throw std::runtime_error("No catalogue at " BRELMO_CATALOGUE_FILE);
  return store.docks;
}

std::vector<API::Docks> SyntheticDocks(const std::vector<API::Docks>& real, int count) {
  std::vector<API::Docks> docks;
  docks.reserve(static_cast<std::size_t>(count));
  // The list must not be empty unless count is 0, as the remainder would divide by zero. The grid
  // has 6000 places, so dock 6000 lands on dock 0.
  for (int i = 0; i < count; ++i) {
    API::Docks dock = real[static_cast<std::size_t>(i) % real.size()];
    dock.id = i;
    dock.name += " " + std::to_string(i);
    // A grid over Madeira and the sea around it, about 1 km apart.
    dock.coordinatesGPS = {-17.3F + 0.01F * static_cast<float>(i % 100),
                           32.55F + 0.01F * static_cast<float>(i / 100 % 60)};
    docks.push_back(std::move(dock));
  }
  return docks;
}

}  // namespace bench
