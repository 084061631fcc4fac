/*
 * Supplies the shared place list with nautical shops: their ids for the list, and each row's
 * record, looked up by id.
 */
#include "screens/place_lists/nautic_store.h"

#include "catalogue/docks.h"

namespace screens {

void NauticStorePrefab::CopyRecord(const catalogue::API::Docks& selectedDock, int id) {
  // at() throws for an index outside the shops.
  nauticalStore = selectedDock.nauticalShops.at(static_cast<std::size_t>(docks->Get_NauticStoreIndex(id)));
}

void NauticStorePrefab::Check_Contact() { Contact->SetActive(false); }

engine::Node& NauticStorePrefab::LayoutRect() const { return *contactTransform; }

std::vector<int> ListOfNauticStoreMenu::PlaceIds(const catalogue::API::Docks& dock) const {
  return IdsOf(dock.nauticalShops);
}

}  // namespace screens
