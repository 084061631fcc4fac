// The catalogue store: every dock in catalogue order, read-only after loading, shared by all screens.
// Its look-ups never fail: an id that matches nothing yields position 0.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/api.h"
#include "catalogue/catalogue_file.h"
#include "engine/platform.h"

namespace catalogue {

class FilterDocks;

class Docks {
 public:
  // The platform's services must outlive the store; its device gives the screen shape for
  // Set_Reticiencias.
  explicit Docks(const engine::Platform& platform);

  // Replaces the docks with the catalogue file's. A file that cannot be read or does not hold a
  // valid catalogue logs an error naming the file, the record and the field, and leaves the store
  // empty; the result tells which happened.
  bool LoadCatalogue(const std::filesystem::path& file);

  [[nodiscard]] int Get_DockIndex(int id) const;
  // The dock of this id (the first one when no dock has it); raises std::out_of_range when the store
  // is empty.
  [[nodiscard]] const API::Docks& DockOfId(int id) const;
  // The dock the user chose (filterDocks->Select_dockId), as DockOfId finds it.
  [[nodiscard]] const API::Docks& SelectedDock() const;
  // Positions within the selected dock (filterDocks->Select_dockId).
  [[nodiscard]] int Get_TourismCompanyIndex(int id) const;
  [[nodiscard]] int Get_NauticStoreIndex(int id) const;
  [[nodiscard]] int Get_RestaurantIndex(int id) const;

  // The cheapest price below 10000 in the culture's general number format, or the empty text.
  [[nodiscard]] static std::string Get_MinimumDockPrice(std::span<const API::DockPrices> prices,
                                                        std::string_view culture = {});
  // Shortens a contact text to the length that suits the screen's aspect ratio.
  [[nodiscard]] std::string Set_Reticiencias(const std::string& text) const;
  // The first `limit` UTF-16 units and "..." when the text is longer; a surrogate pair is never split
  // (the cut moves before it).
  [[nodiscard]] static std::string CheckTextSize(const std::string& text, int limit);

  FilterDocks* filterDocks = nullptr;
  std::vector<API::Docks> docks;
  // The catalogue's version, date and note on its contents.
  CatalogueEdition edition;

 private:
  // The chosen dock, or none in an empty store.
  [[nodiscard]] const API::Docks* FindSelectedDock() const;

  // A copy: the platform is a handful of observing pointers, and a copy cannot dangle.
  engine::Platform platform_;
};

}  // namespace catalogue
