/*
 * Supplies what the shared row and list leave to restaurants: finding the record, the price signs,
 * the contact check and the ids to list.
 */
#include "screens/place_lists/restaurant.h"

#include "catalogue/docks.h"

namespace screens {

void RestaurantPrefab::CopyRecord(const catalogue::API::Docks& selectedDock, int id) {
  // at() throws for an index outside the list; a negative index turns huge in the cast and throws
  // too.
  restaurant = selectedDock.restaurants.at(static_cast<std::size_t>(docks->Get_RestaurantIndex(id)));
}

void RestaurantPrefab::RequireLinks(engine::LinkCheck& check) const {
  PlacePrefab::RequireLinks(check);
  check.Require("restaurantPrice", restaurantPrice).Require("rectContact", rectContact);
}

void RestaurantPrefab::Set_Price() {
  // A price of 3 appends three signs, zero or less none.
  for (int i = 0; i < restaurant.price; ++i) restaurantPrice->SetText(restaurantPrice->GetText() + "€");
}

void RestaurantPrefab::Check_Contact() { Desactive_Contact(); }

engine::Node& RestaurantPrefab::LayoutRect() const { return *rectContact; }

std::vector<int> ListOfRestaurantMenu::PlaceIds(const catalogue::API::Docks& dock) const {
  return IdsOf(dock.restaurants);
}

}  // namespace screens
