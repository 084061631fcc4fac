// The dock's nautical shops: the list screen and its row (the shared behaviour is PlaceListMenu's
// and PlacePrefab's). A new shop row hides its contact area object at its contact check; the
// layout callbacks show it again.
#pragma once

#include <vector>

#include "catalogue/api.h"
#include "screens/place_lists/place_list_menu.h"
#include "screens/place_lists/place_prefab.h"

namespace screens {

class NauticStorePrefab final : public PlacePrefab {
 public:
  // A copy of the shop's record.
  catalogue::API::NauticalShops nauticalStore;

  void Check_Contact() override;
  [[nodiscard]] const catalogue::API::Place& Record() const override { return nauticalStore; }

 protected:
  void CopyRecord(const catalogue::API::Docks& selectedDock, int id) override;
  [[nodiscard]] engine::Node& LayoutRect() const override;
};

class ListOfNauticStoreMenu final : public PlaceListMenu {
 protected:
  [[nodiscard]] std::vector<int> PlaceIds(const catalogue::API::Docks& dock) const override;
};

}  // namespace screens
