// A catalogue of any size for the benchmarks: the real docks repeated with new ids, numbered
// names and positions spread over the region, so every filter stage and every pointer works on
// records like the real ones.
#pragma once

#include <vector>

#include "catalogue/api.h"

namespace bench {

// The demo catalogue (data/demo/catalogue.json: the real docks with every field filled).
[[nodiscard]] std::vector<catalogue::API::Docks> RealDocks();
// count docks made from the real ones; ids equal positions.
[[nodiscard]] std::vector<catalogue::API::Docks> SyntheticDocks(const std::vector<catalogue::API::Docks>& real,
                                                                int count);

}  // namespace bench
