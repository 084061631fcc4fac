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
  API::NauticalShops nauticalStore;

  void Check_Contact() override;
  [[nodiscard]] const API::Place& Record() const override { return nauticalStore; }

 protected:
  void Copy_Record(const API::Docks& selectedDock, int id) override;
  [[nodiscard]] engine::Node& LayoutRect() const override;
};

class ListOfNauticStoreMenu final : public PlaceListMenu {
 protected:
  [[nodiscard]] std::vector<int> PlaceIds(const API::Docks& dock) const override;
};

}  // namespace screens
