/*
 * Keeps the text field, the suggestion rows and the select button in step with one status while
 * places are looked up on the shared map. The map centre goes through a coordinate search and then
 * a details request; typed text goes through a delayed search, the rows, and a details request for
 * the row that is pressed. Both paths end in AddressInfoResult. The map is held weakly and tested
 * before use, and it is Show that provides it, so Show has to come first.
 */
#include "screens/destination_picker/select_destination_menu.h"

#include <utility>

#include "engine/utf8.h"
#include "localisation/translate.h"

namespace screens {

using localisation::Translate;

void SelectDestinationMenu::Show(ReturnAction onDestinationSelected) {
  returnAction = std::move(onDestinationSelected);
  map = engine::MakeRef(map::Map::Instance());
  // Without a map the screen still opens, with nothing subscribed and no lookup sent.
  if (map::Map* controller = map.Get()) {
    controller->OnMapStop(OnThisScreen(&SelectDestinationMenu::SearchAddressesByMapCoordenates), true);
  }
  GoToMyLocation();
}

void SelectDestinationMenu::GoToMyLocation() {
  if (map::Map* controller = map.Get()) controller->GoToMyLocation();
  SearchAddressesByMapCoordenates();
}

void SelectDestinationMenu::SearchAddressesByMapCoordenates() {
  // A closed screen is kept hidden for reuse, still subscribed: it looks nothing up.
  if (currentStatus == Status::LoadingAddressByCoordenates || !IsActiveAndEnabled()) return;
  map::Map* controller = map.Get();
  if (controller == nullptr) return;
  // Set before the request goes out, because this status is what turns away a second lookup. It
  // holds until an answer or the user's typing sets another one.
  SetMenuStatus(Status::LoadingAddressByCoordenates);
  controller->SearchAddressesByCoordenates(controller->GetMapLocationCoordenates(),
                                           OnThisScreen(&SelectDestinationMenu::CoordenateSearchResults));
}

void SelectDestinationMenu::CoordenateSearchResults(const map::Map::Places& searchResults) {
  map::Map* controller = map.Get();
  // A null result and an empty list are treated alike: no place is known here.
  if (!searchResults || searchResults->empty() || controller == nullptr) {
    SetMenuStatus(Status::UnknownLocation);
    return;
  }
  const std::string& placeId = searchResults->front().placeId;
  // Only the id of the first row changes, not its label. SearchResults writes both again before
  // the list is shown.
  if (!searchedLocations.empty()) searchedLocations.front().placeId = placeId;
  controller->GetAddressInfo(placeId, OnThisScreen(&SelectDestinationMenu::AddressInfoResult));
}

void SelectDestinationMenu::Search() {
  // A raised flag means that this call is the echo of the screen's own write. It is used up here,
  // so the next change counts as typing.
  if (inputFieldFlag) {
    inputFieldFlag = false;
    return;
  }
  SetMenuStatus(Status::LoadingAddressesByInputfield);
  // Each keystroke drops the waiting search and starts the delay again: "p", "po", "por" typed
  // quickly send one search, for "por".
  CancelInvoke(kSearchAddressesInvoke);
  Invoke(kSearchAddressesInvoke, kSearchDelaySeconds, [this] { SearchAddressesInvoke(); });
}

void SelectDestinationMenu::SearchAddressesInvoke() {
  map::Map* controller = map.Get();
  if (inputField == nullptr || controller == nullptr) return;
  const std::string& text = inputField->GetText();
  if (engine::utf8::Utf16Length(text) < kMinSearchCharacters) return;
  controller->SearchAddresses(text, OnThisScreen(&SelectDestinationMenu::SearchResults));
}

void SelectDestinationMenu::SearchResults(const map::Map::Places& searchResults) {
  const std::size_t found = searchResults ? searchResults->size() : 0;
  for (std::size_t i = 0; i < searchedLocations.size(); ++i) {
    SearchedLocation& row = searchedLocations[i];
    // With no hits the first row stays to carry the not-found text. With five rows, 0 hits show
    // row 0 alone, 2 hits show rows 0 and 1, and 9 hits fill all five and drop the last four.
    const bool notFoundRow = found == 0 && i == 0;
    const bool shown = i < found || notFoundRow;
    if (row.obj != nullptr) row.obj->SetActive(shown);
    if (!shown) continue;
    // The result may be null at this point; it is read only for a row that has a hit.
    const std::string name =
        notFoundRow ? Translate::This("SELECTDESTINATION_NOTFOUND") : (*searchResults)[i].addressName;
    row.placeId = notFoundRow ? kNotFoundPlaceId : (*searchResults)[i].placeId;
    if (row.name != nullptr) row.name->SetText(name);
  }
  SetMenuStatus(Status::ChoosingAddress);
}

void SelectDestinationMenu::SearchedLocationClicked(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= searchedLocations.size()) return;
  const std::string& placeId = searchedLocations[static_cast<std::size_t>(index)].placeId;
  // The not-found row leads back to the map: pressing it looks up the centre again instead of
  // asking for details.
  if (placeId == kNotFoundPlaceId) {
    SearchAddressesByMapCoordenates();
    return;
  }
  map::Map* controller = map.Get();
  if (controller == nullptr) return;
  // The answer arrives in the same handler as that of a centre lookup; this flag tells the handler
  // to move the map as well.
  moveToDestination = true;
  controller->GetAddressInfo(placeId, OnThisScreen(&SelectDestinationMenu::AddressInfoResult));
}

void SelectDestinationMenu::AddressInfoResult(const map::Map::MapPlace& mapPlace) {
  // A place equal to a default-built one counts as no answer.
  if (mapPlace == map::Map::MapPlace{}) {
    SetMenuStatus(Status::UnknownLocation);
    return;
  }
  if (moveToDestination) {
    if (map::Map* controller = map.Get()) controller->GoToTheseCoordinates(mapPlace.coordenates);
    moveToDestination = false;
  }
  // OkLocation brings no text of its own, so the name is written here.
  ChangeInputFieldText(mapPlace.addressName);
  SetMenuStatus(Status::OkLocation);
}

void SelectDestinationMenu::ChangeInputFieldText(const std::string& text) {
  // The field tells of real changes only: a flag raised for an unchanged text would swallow the
  // user's next keystroke.
  if (inputField == nullptr || inputField->GetText() == text) return;
  inputFieldFlag = true;
  inputField->SetText(text);
}

// Two statuses write a text into the field; the other three leave it as it is. The search icon and
// the loading dots are exact opposites, so one of them shows at a time.
void SelectDestinationMenu::SetMenuStatus(Status status) {
  currentStatus = status;
  if (status == Status::UnknownLocation) ChangeInputFieldText(Translate::This("SELECTDESTINATION_UNKNOWN"));
  if (status == Status::LoadingAddressByCoordenates) ChangeInputFieldText(Translate::This("LOADING"));
  const bool typing = status == Status::LoadingAddressesByInputfield;
  if (searchIcon != nullptr) searchIcon->SetActive(!typing);
  if (searchLoading != nullptr) searchLoading->SetActive(typing);
  if (searchResultsLayout != nullptr) searchResultsLayout->SetActive(status == Status::ChoosingAddress);
  if (selectLocationButton != nullptr) selectLocationButton->interactable = status == Status::OkLocation;
}

void SelectDestinationMenu::SelectLocation() {
  map::Map* controller = map.Get();
  if (returnAction && controller != nullptr && inputField != nullptr) {
    // The position is the map centre at the moment of the press, not the coordinates of the place
    // that was found.
    returnAction(controller->GetMapLocationCoordenates(), inputField->GetText());
  }
  Close();
}

void SelectDestinationMenu::OnDestroy() {
  if (map::Map* controller = map.Get()) controller->OnMapStop({}, false);
}

}  // namespace screens
