// The dock's restaurants: the list screen and its row (the shared behaviour is PlaceListMenu's and
// PlacePrefab's). A restaurant row shows its price level as that many euro signs after the price
// label's authored text, and always settles on its information side at its contact check.
#pragma once

#include <vector>

#include "catalogue/api.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "screens/place_lists/place_list_menu.h"
#include "screens/place_lists/place_prefab.h"

namespace screens {

class RestaurantPrefab final : public PlacePrefab {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  engine::Text* restaurantPrice = nullptr;
  // The contact area's rectangle, which the layout callbacks rebuild, show and hide.
  engine::Node* rectContact = nullptr;
  void RequireLinks(engine::LinkCheck& check) const override;

  // --- State ----------------------------------------------------------------------------------------
  catalogue::API::Restaurants restaurant;

  // Appends one "€" per price level to the price label.
  void Set_Price();
  void Check_Contact() override;
  [[nodiscard]] const catalogue::API::Place& Record() const override { return restaurant; }

 protected:
  void CopyRecord(const catalogue::API::Docks& selectedDock, int id) override;
  void DrawKind() override { Set_Price(); }
  [[nodiscard]] engine::Node& LayoutRect() const override;
};

class ListOfRestaurantMenu final : public PlaceListMenu {
 protected:
  [[nodiscard]] std::vector<int> PlaceIds(const catalogue::API::Docks& dock) const override;
};

}  // namespace screens
