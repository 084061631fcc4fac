#include "catalogue/docks.h"

#include <stdexcept>

#include "catalogue/catalogue_file.h"
#include "catalogue/culture_text.h"
#include "catalogue/filter_docks.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/utf8.h"

namespace catalogue {

namespace {

// Means "no price" in Get_MinimumDockPrice: prices at or above it never count.
constexpr float kNoPrice = 10000.0F;

template <class Records>
int IndexOfId(const Records& records, int id) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].id == id) return static_cast<int>(i);
  }
  return 0;
}

// The contact-text length for a screen's width / height, from wide to narrow.
int ReticienciasLimit(float aspect) {
  if (aspect > 0.749F) return 57;
  if (aspect > 0.624F) return 42;
  if (aspect > 0.561F) return 32;
  if (aspect > 0.485F) return 24;
  return 18;
}

}  // namespace

Docks::Docks(const engine::Platform& platform) : platform_(platform) {}

bool Docks::LoadCatalogue(const std::filesystem::path& file) {
  try {
    Catalogue catalogue = ReadCatalogue(file);
    docks = std::move(catalogue.docks);
    edition = std::move(catalogue.edition);
    return true;
  } catch (const CatalogueFileError& error) {
    docks.clear();
    edition = {};
    engine::Log::Error(error.what());
    return false;
  }
}

int Docks::Get_DockIndex(int id) const {
  // Ids equal positions in a valid catalogue (the loader checks it), so the scan only serves a store
  // built otherwise; this keeps the filter stages linear in the number of docks.
  if (id >= 0 && static_cast<std::size_t>(id) < docks.size() && docks[static_cast<std::size_t>(id)].id == id) {
    return id;
  }
  return IndexOfId(docks, id);
}

const API::Docks& Docks::DockOfId(int id) const { return docks.at(static_cast<std::size_t>(Get_DockIndex(id))); }

const API::Docks& Docks::SelectedDock() const {
  const API::Docks* dock = FindSelectedDock();
  if (dock == nullptr) throw std::out_of_range("No dock is chosen in an empty catalogue");
  return *dock;
}

const API::Docks* Docks::FindSelectedDock() const {
  if (filterDocks == nullptr) throw engine::MissingReferenceError("Docks.filterDocks is not set");
  if (docks.empty()) return nullptr;
  return &docks[static_cast<std::size_t>(Get_DockIndex(filterDocks->Select_dockId))];
}

int Docks::Get_TourismCompanyIndex(int id) const {
  const API::Docks* dock = FindSelectedDock();
  return dock != nullptr ? IndexOfId(dock->tourismCompanies, id) : 0;
}

int Docks::Get_NauticStoreIndex(int id) const {
  const API::Docks* dock = FindSelectedDock();
  return dock != nullptr ? IndexOfId(dock->nauticalShops, id) : 0;
}

int Docks::Get_RestaurantIndex(int id) const {
  const API::Docks* dock = FindSelectedDock();
  return dock != nullptr ? IndexOfId(dock->restaurants, id) : 0;
}

std::string Docks::Get_MinimumDockPrice(std::span<const API::DockPrices> prices, std::string_view culture) {
  float minimum = kNoPrice;
  for (const API::DockPrices& row : prices) {
    if (minimum > row.price) minimum = row.price;
  }
  if (minimum == kNoPrice) return {};
  return culture::GeneralNumber(minimum, culture);
}

std::string Docks::Set_Reticiencias(const std::string& text) const {
  if (platform_.device == nullptr) {
    throw engine::MissingReferenceError("Docks has no device to read the screen shape from");
  }
  return CheckTextSize(text, ReticienciasLimit(platform_.device->MainCameraAspect()));
}

std::string Docks::CheckTextSize(const std::string& text, int limit) {
  // The limit counts UTF-16 units; a character is never cut in half, and a byte that is not UTF-8
  // counts as, and comes out as, U+FFFD.
  if (limit < 0 || engine::utf8::Utf16Length(text) <= limit) return text;
  std::string shortened;
  int units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const engine::utf8::CodePoint c = engine::utf8::DecodeAt(text, at);
    units += engine::utf8::Utf16Units(c);
    if (units > limit) break;
    shortened += c.valid ? text.substr(at, c.length) : std::string("\xEF\xBF\xBD");
    at += c.length;
  }
  return shortened + "...";
}

}  // namespace catalogue
