/*
 * Reads the running scene as a user sees it and drives it by taps and typing, for the tests that
 * derive from the fixture. The readers look up the screen on top at each call, skip inactive rows
 * and pointers, and give an empty result when the screen they need is not there. The actions end
 * by waiting out the transition, so a reader can follow one directly.
 */
#include "tests/screens/header/content_screen_fixture.h"

#include "screens/main_map/map_dock_pointer_prefab.h"

namespace screens::testing {
namespace {

// Longer than the overlay's and the panels' clips.
constexpr double kTransitionSeconds = 0.6;

}  // namespace

Header* ContentScreenFixture::CurrentHeader() {
  if (auto* map = Current<MainMenu>()) return map->header;
  if (auto* list = Current<ListOfDocksMenu>()) return list->header;
  return nullptr;
}

std::vector<std::string> ContentScreenFixture::PointerNames() {
  std::vector<std::string> names;
  auto* map = Current<MainMenu>();
  if (map == nullptr) return names;
  for (const MapDockPointerPrefab* pointer : map->list_mapDockPointerPrefab) {
    if (pointer->GetNode().ActiveInHierarchy()) names.push_back(pointer->dockName->GetText());
  }
  return names;
}

std::vector<std::string> ContentScreenFixture::RowNames() {
  std::vector<std::string> names;
  auto* list = Current<ListOfDocksMenu>();
  if (list == nullptr) return names;
  for (const DockPrefab* row : list->list_DockPrefab) {
    if (row->GetNode().ActiveInHierarchy()) names.push_back(row->dockName->GetText());
  }
  return names;
}

// Builds the expected names from the catalogue, in its order, for comparison with PointerNames or
// RowNames. Pass true for the pointers, which show shortened names, and false for the rows.
std::vector<std::string> ContentScreenFixture::DockNames(
    const std::function<bool(const catalogue::API::Docks&)>& passes, bool shortened) {
  std::vector<std::string> names;
  for (const catalogue::API::Docks& dock : Scene().GetDocks().docks) {
    if (passes(dock)) names.push_back(shortened ? MapDockPointerPrefab::Fix_DockName(dock.name) : dock.name);
  }
  return names;
}

std::string ContentScreenFixture::SearchText() {
  Header* header = CurrentHeader();
  return header != nullptr ? header->dockSearch->GetText() : std::string{};
}

void ContentScreenFixture::OpenList() {
  TapName("ListViewButton");
  Wait(kTransitionSeconds);
}

void ContentScreenFixture::OpenFilterPanel() {
  TapName("FilterButton");
  Wait(kTransitionSeconds);
}

void ContentScreenFixture::TapChip(const std::string& label) {
  TapText(label);
  Wait(kTransitionSeconds);
}

void ContentScreenFixture::TypeSearch(const std::string& text) {
  // Typing needs the scene up, which the fixture's Type does not start.
  Start();
  Type(text);
  Wait(kTransitionSeconds);
}

}  // namespace screens::testing
