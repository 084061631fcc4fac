/*
 * Opens the destination picker and, for a trial run, waits for the right moment to do so. The
 * trial component checks the conditions in Update, then switches itself off and calls
 * OpenDestinationPicker, which opens the menu and starts it with Show. The manager and the links
 * are held by reference and must outlive the component.
 */
#include "screens/destination_picker/destination_picker_trial.h"

#include <typeindex>
#include <utility>

#include "engine/component.h"
#include "engine/node.h"
#include "map/map.h"
#include "navigation/menu_linker.h"
#include "navigation/menu_manager.h"
#include "screens/common/screen_links.h"

namespace screens {
namespace {

// Waits, a frame at a time, until the main screen is on top with its map, then opens the picker.
class DestinationPickerTrial : public engine::Behaviour {
 public:
  DestinationPickerTrial(navigation::MenuManager& manager, const ScreenLinks& links,
                         SelectDestinationMenu::ReturnAction receiver)
      : manager_(manager), links_(links), receiver_(std::move(receiver)) {}

 protected:
  // The main screen and the map controller come in frames of their own.
  [[nodiscard]] double UpdateDueIn() const override { return engine::kNever; }
  void Update() override {
    const navigation::Menu* current = manager_.GetCurrentShowingMenu();
    // The null test comes first because typeid of a null pointer's target throws. The comparison
    // is by exact class: a class derived from the main menu would not match.
    if (current == nullptr || std::type_index(typeid(*current)) != links_.mainMenu.Menu().menuClass ||
        map::Map::Instance() == nullptr) {
      return;
    }
    // Switched off before the picker opens, so that no later Update opens a second one.
    SetEnabled(false);
    OpenDestinationPicker(manager_, links_.selectDestinationMenu, receiver_);
  }

 private:
  navigation::MenuManager& manager_;
  const ScreenLinks& links_;
  SelectDestinationMenu::ReturnAction receiver_;
};

}  // namespace

SelectDestinationMenu& OpenDestinationPicker(navigation::MenuManager& manager, const navigation::MenuLinker& picker,
                                             SelectDestinationMenu::ReturnAction receiver) {
  // The linker must lead to a SelectDestinationMenu, since the opened menu is taken as that class.
  auto& screen = navigation::Menu::MenuAs<SelectDestinationMenu>(manager.OpenMenu(picker), picker);
  screen.Show(std::move(receiver));
  return screen;
}

void AddDestinationPickerTrial(engine::Node& node, navigation::MenuManager& manager, const ScreenLinks& links,
                               SelectDestinationMenu::ReturnAction receiver) {
  node.CreateChild("DestinationPickerTrial").AddComponent<DestinationPickerTrial>(manager, links, std::move(receiver));
}

}  // namespace screens
