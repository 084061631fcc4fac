// Opening the destination picker for trying it out; no screen of the guide opens it. The desktop's
// --pick-destination adds the trial to the scene: once the start-up screens have given way to the
// main screen and its map, the picker opens over them and hands the selection to the receiver.
#pragma once

#include "screens/destination_picker/select_destination_menu.h"

namespace engine {
class Node;
}  // namespace engine

namespace navigation {
class MenuLinker;
class MenuManager;
}  // namespace navigation

namespace screens {

struct ScreenLinks;

// Opens the picker on top of the current screen and shows it with the receiver.
SelectDestinationMenu& OpenDestinationPicker(navigation::MenuManager& manager, const navigation::MenuLinker& picker,
                                             SelectDestinationMenu::ReturnAction receiver);

// Adds the trial under the node; it opens the picker once.
void AddDestinationPickerTrial(engine::Node& node, navigation::MenuManager& manager, const ScreenLinks& links,
                               SelectDestinationMenu::ReturnAction receiver);

}  // namespace screens
