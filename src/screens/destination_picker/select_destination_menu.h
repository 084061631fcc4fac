// The destination picker: the user chooses a place on the map, either by moving the map until its
// centre is on the place or by typing an address and picking one of the suggestions. The chosen
// place's name shows in the text field; the select button, enabled only while a place is known,
// hands the map centre and that text to the receiver given to Show and closes the screen.
//
// It works on the shared map controller (Map::Instance() when Show is called): each time the map
// comes to rest after a drag, the address at the map centre is looked up. Typing schedules a text
// search half a second after the last keystroke ("SearchAddressesInvoke"), for texts of three
// characters or more. The screen draws over the screen that holds the map, which stays visible.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/object_ref.h"
#include "engine/widgets.h"
#include "map/map.h"
#include "navigation/menu.h"

namespace screens {

class SelectDestinationMenu : public navigation::Menu {
 public:
  enum class Status : std::int32_t {
    LoadingAddressByCoordenates = 0,   // looking up the address at the map centre
    LoadingAddressesByInputfield = 1,  // the user is typing; a text search is pending or running
    ChoosingAddress = 2,               // suggestions are listed
    UnknownLocation = 3,               // no place is known for the current centre or search
    OkLocation = 4,                    // a place is known; it can be selected
  };

  // One suggestion row.
  struct SearchedLocation {
    engine::Node* obj = nullptr;
    engine::Text* name = nullptr;
    std::string placeId;
  };

  // Receives the map centre (x the longitude, y the latitude) and the field's text.
  using ReturnAction = std::function<void(engine::Vec2 position, const std::string& text)>;

  static constexpr const char* kSearchAddressesInvoke = "SearchAddressesInvoke";
  static constexpr double kSearchDelaySeconds = 0.5;
  // In UTF-16 units, as the field counts its text.
  static constexpr int kMinSearchCharacters = 3;
  // The place id of the row that says nothing was found.
  static constexpr const char* kNotFoundPlaceId = "not found";

  // --- Authored values (set by the template) ------------------------------------------------------
  engine::InputField* inputField = nullptr;
  engine::Node* searchIcon = nullptr;
  engine::Node* searchLoading = nullptr;
  engine::Node* searchResultsLayout = nullptr;
  // Their number is the most suggestions shown.
  std::vector<SearchedLocation> searchedLocations;
  engine::Button* selectLocationButton = nullptr;

  // --- State ----------------------------------------------------------------------------------------
  engine::WeakRef<map::Map> map;
  Status currentStatus = Status::UnknownLocation;
  ReturnAction returnAction;
  // Set when the screen itself changes the field's text, so that the change is not typing.
  bool inputFieldFlag = false;
  // Set when the user picks a suggestion, so that its details also centre the map.
  bool moveToDestination = false;

  // --- Operations -------------------------------------------------------------------------------------
  // Takes the map, looks up the map centre each time the map comes to rest, and centres the map
  // on the user.
  void Show(ReturnAction onDestinationSelected);
  // Centres the map on the user when there is a position fix, then looks up the map centre.
  void GoToMyLocation();
  // Not again while a lookup of the centre runs, nor while the screen is hidden.
  void SearchAddressesByMapCoordenates();
  void CoordenateSearchResults(const map::Map::Places& searchResults);
  // The field's text changed.
  void Search();
  void SearchAddressesInvoke();
  void SearchResults(const map::Map::Places& searchResults);
  void SearchedLocationClicked(int index);
  void AddressInfoResult(const map::Map::MapPlace& mapPlace);
  void ChangeInputFieldText(const std::string& text);
  void SetMenuStatus(Status status);
  void SelectLocation();

 protected:
  // Empties the map-stopped notification, every subscriber included.
  void OnDestroy() override;

 private:
  // The callback as a call on this screen, dropped once the screen is gone.
  template <class... Args>
  std::function<void(Args...)> OnThisScreen(void (SelectDestinationMenu::*handler)(Args...)) {
    return [self = engine::MakeRef(this), handler](Args... args) {
      if (SelectDestinationMenu* screen = self.Get()) (screen->*handler)(args...);
    };
  }
};

}  // namespace screens
