/*
 * Builds a culture's format from the culture service's symbols when its tag is first asked for and
 * keeps it in one map; the current tag is read anew on each call, so only the formats are cached.
 */
#include "services/extensions_culture.h"

#include <map>

#include "engine/platform.h"

namespace services::Extensions::detail {
namespace {

const CultureFormat& Cached(const std::string& tag) {
  static std::map<std::string, CultureFormat, std::less<>> cultures;
  auto found = cultures.find(tag);
  if (found == cultures.end()) {
    const engine::DateSymbols symbols = engine::SystemCulture().Symbols(tag);
    CultureFormat culture{tag, tag == kInvariantCulture, symbols.timeSeparator, symbols.dateSeparator, symbols.am,
                          symbols.pm};
    // Map elements stay in place and none is erased, so references returned earlier remain valid
    // as cultures are added.
    found = cultures.emplace(tag, std::move(culture)).first;
  }
  return found->second;
}

}  // namespace

const CultureFormat& CurrentCulture() { return Cached(engine::SystemCulture().Current()); }

const CultureFormat& CultureNamed(std::string_view name) {
  return Cached(std::string(name.empty() ? kInvariantCulture : name));
}

std::optional<double> ParseNumber(std::string_view text, const CultureFormat& culture) {
  return engine::SystemCulture().ParseNumber(text, culture.tag);
}

}  // namespace services::Extensions::detail
