// The destination picker over the real scene, with a map of its own whose online maps service is a
// loopback server answering as the service does.
#include "screens/destination_picker/select_destination_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/input_driver.h"
#include "map/map_template.h"
#include "mapview/coastline.h"
#include "mapview/map_inertia.h"
#include "screens/destination_picker/destination_picker_trial.h"
#include "loopback_server.h"
#include "tests/screens/support/scene_fixture.h"

namespace screens {
namespace {

using brelmo_test::Answer;
using Status = SelectDestinationMenu::Status;

// Longitude comes first here and in the vectors below: x is longitude and y latitude. The
// service's requests put latitude first.
constexpr mapview::GeoPosition kStart{-16.91, 32.65};
// What the service finds at any map centre, and the place it names.
constexpr const char* kCentrePlaceId = "centre-place";
constexpr const char* kCentreName = "Avenida do Mar";
// Lies 0.0015 degrees west and 0.0032 south of the start position, so the found place and the
// map's centre are never the same point.
constexpr engine::Vec2 kCentrePlace{-16.9115F, 32.6468F};

// Wraps content in the envelope that the service's answers share: the root element, then the
// status, then the results.
std::string Xml(const std::string& root, const std::string& status, const std::string& content) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">\n <status>" + status + "</status>\n" + content +
         "</" + root + ">\n";
}

// Latitude is taken from y and longitude from x. The name may be empty, as in the answer to a
// centre lookup, where only the place id matters.
std::string Result(const std::string& placeId, const std::string& name, engine::Vec2 location) {
  return " <result>\n  <name>" + name + "</name>\n  <geometry><location><lat>" + std::to_string(location.y) +
         "</lat><lng>" + std::to_string(location.x) + "</lng></location></geometry>\n  <place_id>" + placeId +
         "</place_id>\n </result>\n";
}

// Suggestion i is "Marina i", at a place of its own.
std::string SuggestionName(int i) { return "Marina " + std::to_string(i); }
// Each suggestion lies 0.01 degrees east of the one before: number 2 is at longitude -16.98,
// latitude 32.7.
engine::Vec2 SuggestionPlace(int i) { return {-17.0F + 0.01F * static_cast<float>(i), 32.7F}; }

// The ids run from "place-1" upwards, and the details handler reads the number back out of them. A
// count of zero gives the service's "ZERO_RESULTS" status with no entries.
std::string Predictions(int count) {
  std::string content;
  for (int i = 1; i <= count; ++i) {
    content += " <prediction>\n  <description>" + SuggestionName(i) + "</description>\n  <place_id>place-" +
               std::to_string(i) + "</place_id>\n </prediction>\n";
  }
  return Xml("AutocompletionResponse", count > 0 ? "OK" : "ZERO_RESULTS", content);
}

// Returns the value as it was sent, without decoding escapes, or an empty string when the key is
// absent. For "input" in "/x?input=Func&key=K" it gives "Func"; for the last parameter, where no
// "&" follows, it takes the rest of the text.
std::string QueryValue(const std::string& target, const std::string& key) {
  const auto start = target.find(key + "=");
  if (start == std::string::npos) return {};
  const auto from = start + key.size() + 1;
  return target.substr(from, target.find('&', from) - from);
}

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool Starts(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

class DestinationPickerTest : public screens::testing::SceneFixture {
 protected:
  DestinationPickerTest() {
    map::MapSettings settings;
    settings.coastlineFile = std::string(BRELMO_DATA_DIR) + "/" + std::string(mapview::Coastline::kFileName);
    settings.service = {server.BaseUrl(), "TESTKEY"};
    settings.view.centre = kStart;
    settings.view.zoom = 14;
    // Only the template is made here. The map itself appears when a test first opens the picker.
    mapPrefab = std::make_unique<map::MapTemplate>(std::move(settings), http);
  }
  ~DestinationPickerTest() override {
    // The map uses this test's client: it goes before the client does.
    if (mapLayer != nullptr) mapLayer->Destroy();
    // Destroying a node only marks it. Freeing it here makes sure that the map is gone while the
    // client it uses still exists.
    Runtime().FreeDestroyedNow();
  }

  // The service: the centre is always the same place; a text search finds `predictions`
  // suggestions; the centre's lookups are held while `holdCentre` is set.
  Answer Serve(const std::string& target) {
    // Looking up the centre takes two requests: this one gives the id of the place, and the
    // details request below gives its name.
    if (Starts(target, "/maps/api/geocode/xml?")) {
      Answer answer{200,
                    Xml("GeocodeResponse", centreFound ? "OK" : "ZERO_RESULTS",
                        centreFound ? Result(kCentrePlaceId, "", kCentrePlace) : ""),
                    "application/xml"};
      // A held answer stays with the server until the test releases it, which keeps the picker in
      // its loading state for as long as needed.
      answer.held = holdCentre;
      return answer;
    }
    if (Starts(target, "/maps/api/place/autocomplete/xml?")) return {200, Predictions(predictions), "application/xml"};
    if (Starts(target, "/maps/api/place/details/xml?")) {
      const std::string placeId = QueryValue(target, "placeid");
      if (placeId == kCentrePlaceId) {
        return {200, Xml("PlaceDetailsResponse", "OK", Result(kCentrePlaceId, kCentreName, kCentrePlace)),
                "application/xml"};
      }
      // Takes the number after the hyphen: "place-2" gives 2, and so the name "Marina 2" and that
      // suggestion's position.
      const int i = std::stoi(placeId.substr(placeId.find('-') + 1));
      return {200, Xml("PlaceDetailsResponse", "OK", Result(placeId, SuggestionName(i), SuggestionPlace(i))),
              "application/xml"};
    }
    return {404, "no such service"};
  }

  // Opens the picker over the main screen with the test's map between them, on a layer of its own
  // (the newest map is the one Map::Instance() names), and waits for the first lookup of the centre.
  void Open() {
    Start();
    picker = &OpenPicker();
    // Waits for any state other than loading, so that a centre with no place ends the wait as
    // well.
    ASSERT_TRUE(Pump([&] { return picker->currentStatus != Status::LoadingAddressByCoordenates; }));
  }

  SelectDestinationMenu& OpenPicker() {
    navigation::MenuManager& manager = Scene().Manager();
    const navigation::MenuLinker& link = Scene().Links().selectDestinationMenu;
    auto& screen = navigation::Menu::MenuAs<SelectDestinationMenu>(manager.OpenMenu(link), link);
    // The map is made once and stays when the picker closes, so opening the picker again in the
    // same test reuses it.
    if (mapLayer == nullptr) {
      // In the main screen's draw order, after it: over the main screen, under the picker.
      mapLayer = &Runtime().Root().CreateChild("TestMapLayer");
      mapLayer->Stretch();
      mapLayer->AddComponent<engine::Canvas>().SetSortOrder(screen.Canvas()->SortOrder() - 1);
      mapPrefab->Instantiate(*mapLayer);
    }
    // Comes after the map is in place, so that the picker works on this map. Each confirmed
    // selection is recorded for the tests to check.
    screen.Show([this](engine::Vec2 position, const std::string& text) { selections.push_back({position, text}); });
    return screen;
  }

  // Steps frames in real time, for the service's answers.
  bool Pump(const std::function<bool()>& condition) { return brelmo_test::PumpUntil(Runtime(), condition); }

  // Counts by prefix because the query differs from request to request.
  [[nodiscard]] int RequestsTo(const std::string& path) const {
    const std::vector<std::string> requests = server.Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                          [&path](const std::string& target) { return Starts(target, path); }));
  }
  [[nodiscard]] std::vector<std::string> TextSearches() const {
    std::vector<std::string> inputs;
    // Keeps the order of the requests, so a test can compare the whole history of searches.
    for (const std::string& target : server.Requests()) {
      if (Starts(target, "/maps/api/place/autocomplete/xml?")) inputs.push_back(QueryValue(target, "input"));
    }
    return inputs;
  }
  // The rows the user sees, top to bottom.
  [[nodiscard]] std::vector<std::string> ShownRows() const {
    std::vector<std::string> rows;
    for (const auto& row : picker->searchedLocations) {
      // A row counts only if its parents are active too, so a closed result list gives an empty
      // answer.
      if (row.obj->ActiveInHierarchy()) rows.push_back(row.name->GetText());
    }
    return rows;
  }
  [[nodiscard]] map::Map& Map() const { return *map::Map::Instance(); }
  // The confirm button can be found only while it is visible, so its presence stands for being
  // able to select.
  [[nodiscard]] bool CanSelect() { return engine::testing::FindButtonWithText(Runtime(), "Confirmar") != nullptr; }

  // Touches the picker's field, as the user does before typing, and types.
  void TypeInField(const std::string& text) {
    // The field is touched only when it lacks the focus, so a second call adds to the text: "Fun"
    // and then "c" gives "Func".
    if (!picker->inputField->IsFocused()) Tap(picker->inputField->GetNode());
    Type(text);
  }

  // Types and lets the half second pass, then waits for the suggestions.
  void SearchFor(const std::string& text) {
    TypeInField(text);
    // The delay passes in the runtime's time, with a margin of 0.1 s. The answer after it needs
    // real time, hence the second wait.
    Wait(SelectDestinationMenu::kSearchDelaySeconds + 0.1);
    ASSERT_TRUE(Pump([&] { return picker->currentStatus == Status::ChoosingAddress; })) << text;
  }

  // Drags the map and lets its glide die out, so that it comes to rest.
  void DragMap() {
    const engine::Vec2 centre = Runtime().ScreenSize() / 2.0F;
    engine::testing::Drag(Runtime(), centre, centre + engine::Vec2{0.0F, 300.0F}, 0.3);
    // The centre is looked up when the map comes to rest, not when the finger lifts, so the glide
    // has to end first.
    Wait(4.0);
  }

  struct Selection {
    engine::Vec2 position;
    std::string text;
  };

  // Atomic because the server's handler reads these values while a test may be changing them.
  std::atomic<int> predictions{3};
  std::atomic<bool> centreFound{true};
  std::atomic<bool> holdCentre{false};
  // Members are destroyed in reverse order: the template and the client go before the server, and
  // the server before the values that its handler reads.
  brelmo_test::LoopbackServer server{[this](const std::string& target) { return Serve(target); }};
  engine::HttpClient http{Runtime()};
  std::unique_ptr<map::MapTemplate> mapPrefab;
  engine::Node* mapLayer = nullptr;
  SelectDestinationMenu* picker = nullptr;
  std::vector<Selection> selections;
};

TEST_F(DestinationPickerTest, OpensOnTheMapCentresPlaceReadyToSelect) {
  Open();
  EXPECT_EQ(Current<SelectDestinationMenu>(), picker);
  EXPECT_EQ(picker->currentStatus, Status::OkLocation);
  EXPECT_EQ(picker->inputField->GetText(), kCentreName);
  EXPECT_TRUE(Shows(kCentreName));
  EXPECT_TRUE(CanSelect());
  // Opening must cost exactly one centre lookup.
  ASSERT_EQ(RequestsTo("/maps/api/geocode/xml?"), 1);
  EXPECT_EQ(QueryValue(server.Requests().front(), "latlng"), "32.65,-16.91");
  // The last request asks for the details of the id that the first one returned.
  EXPECT_EQ(QueryValue(server.Requests().back(), "placeid"), kCentrePlaceId);
  // The main screen stays visible under the picker.
  EXPECT_NE(Visible("MainMenu"), nullptr);
}

TEST_F(DestinationPickerTest, ACentreWithNoPlaceIsUnknownAndCannotBeSelected) {
  // Set before opening, because the very first lookup is the one that must find nothing.
  centreFound = false;
  Open();
  EXPECT_EQ(picker->currentStatus, Status::UnknownLocation);
  EXPECT_EQ(picker->inputField->GetText(), "Local desconhecido");
  EXPECT_FALSE(CanSelect());
}

TEST_F(DestinationPickerTest, TypingTwoCharactersShowsTheIndicatorAndSearchesNothing) {
  Open();
  TypeInField("Fu");
  // The first keystroke replaces the place name the picker wrote.
  EXPECT_EQ(picker->inputField->GetText(), "Fu");
  // The picker shows that it is loading from the first keystroke, although two characters are too
  // few to start a search.
  EXPECT_EQ(picker->currentStatus, Status::LoadingAddressesByInputfield);
  EXPECT_TRUE(picker->searchLoading->ActiveInHierarchy());
  EXPECT_FALSE(picker->searchIcon->ActiveInHierarchy());
  EXPECT_FALSE(CanSelect());
  // Four times the search delay: a search that was merely waiting would have gone out by now.
  Wait(2.0);
  EXPECT_TRUE(TextSearches().empty());
  EXPECT_EQ(picker->currentStatus, Status::LoadingAddressesByInputfield);
}

TEST_F(DestinationPickerTest, TheDelayedSearchStartsOverWithEveryKeystroke) {
  Open();
  TypeInField("Fun");
  // The first delay would end at 0.5 s. The key at 0.4 s moves the end to 0.9 s, so at 0.8 s a
  // search is pending and none has been sent. The last 0.2 s carries the test past 0.9 s.
  Wait(0.4);
  TypeInField("c");
  Wait(0.4);
  EXPECT_TRUE(picker->IsInvoking(SelectDestinationMenu::kSearchAddressesInvoke));
  EXPECT_TRUE(TextSearches().empty());
  Wait(0.2);
  ASSERT_TRUE(Pump([&] { return picker->currentStatus == Status::ChoosingAddress; }));
  // One search with the full text: the interrupted one for "Fun" was never sent.
  EXPECT_EQ(TextSearches(), std::vector<std::string>{"Func"});
  EXPECT_TRUE(picker->searchIcon->ActiveInHierarchy());
  EXPECT_FALSE(picker->searchLoading->ActiveInHierarchy());
  EXPECT_TRUE(picker->searchResultsLayout->ActiveInHierarchy());
}

TEST_F(DestinationPickerTest, SuggestionsFillTheRowsAndHideTheRest) {
  struct Case {
    int found;
    std::vector<std::string> rows;
  };
  // There are five rows. Seven results are cut to the first five, two leave three rows hidden, and
  // with none a single row shows the message that nothing was found.
  const Case cases[] = {
      {7, {"Marina 1", "Marina 2", "Marina 3", "Marina 4", "Marina 5"}},
      {2, {"Marina 1", "Marina 2"}},
      {0, {"Nenhum resultado encontrado"}},
  };
  Open();
  ASSERT_EQ(picker->searchedLocations.size(), 5U);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found);
    predictions = c.found;
    // Typing puts the picker back into its loading state, so the wait inside cannot be satisfied
    // by the results of the round before.
    SearchFor(c.found == 0 ? "nothing" : "Marina");
    EXPECT_EQ(ShownRows(), c.rows);
    EXPECT_FALSE(CanSelect());
  }
}

TEST_F(DestinationPickerTest, APickedSuggestionCentresTheMapAndItsNameDoesNotSearchAgain) {
  Open();
  SearchFor("Marina");
  TapText("Marina 2");
  ASSERT_TRUE(Pump([&] { return picker->currentStatus == Status::OkLocation; }));
  EXPECT_EQ(picker->inputField->GetText(), "Marina 2");
  EXPECT_FALSE(picker->searchResultsLayout->ActiveInHierarchy());
  // The position travelled as text with six decimals and is held as a float, hence the small
  // tolerance.
  EXPECT_NEAR(Map().GetMapLocationCoordenates().x, SuggestionPlace(2).x, 1e-5);
  EXPECT_NEAR(Map().GetMapLocationCoordenates().y, SuggestionPlace(2).y, 1e-5);
  // The picker writes the picked name into the field itself. That must not count as typing, so no
  // second search may follow even after 2 s.
  Wait(2.0);
  EXPECT_EQ(TextSearches(), std::vector<std::string>{"Marina"});
  EXPECT_EQ(picker->currentStatus, Status::OkLocation);

  TapText("Confirmar");
  ASSERT_EQ(selections.size(), 1U);
  EXPECT_NEAR(selections.front().position.x, SuggestionPlace(2).x, 1e-5);
  EXPECT_NEAR(selections.front().position.y, SuggestionPlace(2).y, 1e-5);
  EXPECT_EQ(selections.front().text, "Marina 2");
  Wait(1.0);
  EXPECT_NE(Current<SelectDestinationMenu>(), picker);
  EXPECT_EQ(Visible("SelectDestinationMenu"), nullptr);
}

TEST_F(DestinationPickerTest, TheNotFoundRowLooksUpTheMapCentreInstead) {
  Open();
  predictions = 0;
  SearchFor("nothing");
  TapText("Nenhum resultado encontrado");
  ASSERT_TRUE(Pump([&] { return picker->currentStatus == Status::OkLocation; }));
  // One lookup from opening the picker and one from tapping the row.
  EXPECT_EQ(RequestsTo("/maps/api/geocode/xml?"), 2);
  EXPECT_EQ(picker->inputField->GetText(), kCentreName);
}

TEST_F(DestinationPickerTest, MovingTheMapDuringACentreLookupStartsNoSecondOne) {
  Open();
  // Set only now, so that the lookup made on opening has already been answered.
  holdCentre = true;
  DragMap();
  // Waits until the request has reached the server and is being held there, so the second drag
  // surely happens during a lookup.
  ASSERT_TRUE(Pump([&] { return server.Held() == 1; }));
  EXPECT_EQ(picker->currentStatus, Status::LoadingAddressByCoordenates);
  EXPECT_EQ(picker->inputField->GetText(), "A carregar...");
  DragMap();
  Wait(1.0);
  // The opening lookup and the held one: the second drag added none.
  EXPECT_EQ(RequestsTo("/maps/api/geocode/xml?"), 2);

  server.Release();
  ASSERT_TRUE(Pump([&] { return picker->currentStatus == Status::OkLocation; }));
  DragMap();
  // The state may still be the old one just after the drag, so the third details request is
  // awaited too: one each for the opening, the released lookup and this drag.
  ASSERT_TRUE(Pump(
      [&] { return picker->currentStatus == Status::OkLocation && RequestsTo("/maps/api/place/details/xml?") == 3; }));
  EXPECT_EQ(RequestsTo("/maps/api/geocode/xml?"), 3);
}

TEST_F(DestinationPickerTest, TheSelectionIsTheMapCentreAtTheMomentOfSelecting) {
  Open();
  // Moved by code: the map does not come to rest from a drag, so the field keeps its place.
  Map().GoToTheseCoordinates({-16.8F, 32.7F});
  TapText("Confirmar");
  ASSERT_EQ(selections.size(), 1U);
  // The position is read from the map when the button is tapped, while the text is still the one
  // in the field.
  EXPECT_NEAR(selections.front().position.x, -16.8F, 1e-5);
  EXPECT_NEAR(selections.front().position.y, 32.7F, 1e-5);
  EXPECT_EQ(selections.front().text, kCentreName);
}

TEST_F(DestinationPickerTest, BackClosesWithoutASelectionAndAClosedPickerLooksNothingUp) {
  Open();
  Back();
  Wait(1.0);
  EXPECT_NE(Current<SelectDestinationMenu>(), picker);
  EXPECT_TRUE(selections.empty());
  const int lookups = RequestsTo("/maps/api/geocode/xml?");
  // Sends the notification directly, as if the map had come to rest. A closed picker must not
  // react to it.
  Map().inertia->onMapStopped.Invoke();
  Wait(1.0);
  EXPECT_EQ(RequestsTo("/maps/api/geocode/xml?"), lookups);

  // Opened again, it looks the centre up again.
  picker = &OpenPicker();
  ASSERT_TRUE(Pump([&] { return picker->currentStatus == Status::OkLocation; }));
  EXPECT_EQ(RequestsTo("/maps/api/geocode/xml?"), lookups + 1);
}

TEST_F(DestinationPickerTest, DestroyingThePickerEmptiesTheMapStoppedNotification) {
  Open();
  int others = 0;
  // A second listener beside the picker's own shows what happens to the others when the picker is
  // destroyed.
  Map().OnMapStop([&others] { ++others; }, true);
  Scene().Manager().DestroyMenuInStack(Scene().Links().selectDestinationMenu.Menu(), true);
  Wait(0.1);
  // Destroying the picker clears the whole list, the test's own listener included; the counter
  // shows that this listener was not called on the way.
  EXPECT_TRUE(Map().inertia->onMapStopped.Empty());
  EXPECT_EQ(others, 0);
}

TEST_F(DestinationPickerTest, TheTrialOpensThePickerOnceTheMainScreenShowsItsMap) {
  // Only the scene is started, without the fixture's map, so the picker must take the one that the
  // main screen shows.
  Start();
  std::vector<std::string> texts;
  AddDestinationPickerTrial(Scene().Manager().GetNode(), Scene().Manager(), Scene().Links(),
                            [&texts](engine::Vec2, const std::string& text) { texts.push_back(text); });
  Wait(0.1);
  auto* opened = Current<SelectDestinationMenu>();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->map.Get(), map::Map::Instance());
  EXPECT_NE(Visible("MainMenu"), nullptr);
  Back();
  Wait(1.0);
  EXPECT_EQ(Current<SelectDestinationMenu>(), nullptr);
  // Leaving with the back key must not report a selection.
  EXPECT_TRUE(texts.empty());
}

}  // namespace
}  // namespace screens
