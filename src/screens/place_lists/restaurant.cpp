#include "screens/place_lists/restaurant.h"

#include "catalogue/docks.h"
#include "engine/errors.h"

namespace screens {

void RestaurantPrefab::Copy_Record(const API::Docks& selectedDock, int id) {
  restaurant = selectedDock.restaurants.at(static_cast<std::size_t>(docks->Get_RestaurantIndex(id)));
}

void RestaurantPrefab::Set_Price() {
  if (restaurantPrice == nullptr) throw engine::MissingReferenceError("The restaurant row has no restaurantPrice");
  for (int i = 0; i < restaurant.price; ++i) restaurantPrice->SetText(restaurantPrice->GetText() + "€");
}

void RestaurantPrefab::Check_Contact() { Desactive_Contact(); }

engine::Node& RestaurantPrefab::LayoutRect() const {
  if (rectContact == nullptr) throw engine::MissingReferenceError("The restaurant row has no rectContact");
  return *rectContact;
}

std::vector<int> ListOfRestaurantMenu::PlaceIds(const API::Docks& dock) const { return IdsOf(dock.restaurants); }

}  // namespace screens
