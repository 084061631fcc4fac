#include "navigation/menu_manager.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/errors.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "navigation/toast_pop_up.h"

namespace navigation {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr const char* kQuitMessage = "Press back again to exit";
constexpr float kQuitMessageYFromBottom = 240.0F;
constexpr float kQuitWindowSeconds = 4.0F;

// Screens are told apart by their concrete class.
std::type_index ClassOf(const Menu& menu) { return typeid(menu); }

}  // namespace

// --- Opening -------------------------------------------------------------------------------------

Menu& MenuManager::OpenMenu(const MenuLinker& linker) {
  // Throws for a linker without a template before the stack is touched.
  const MenuTemplate& menu = linker.Menu();
  if (IsPooledMenu(menu)) return ShowLastRecordedMenu();
  return InstantiateNewMenu(menu);
}

// Looks only at the entry directly above the current one. With map, list and detail on the stack
// and index 0, opening the list reuses entry 1, while opening the detail builds a new one and
// destroys both kept screens.
bool MenuManager::IsPooledMenu(const MenuTemplate& menu) const {
  const int above = currentShowingMenu_ + 1;
  return above >= 0 && above < static_cast<int>(menuStack_.size()) &&
         ClassOf(*menuStack_[static_cast<size_t>(above)]) == menu.menuClass;
}

Menu& MenuManager::ShowLastRecordedMenu() {
  // The index moves first, because DisableMenusUnder counts down from it. The reused screen keeps
  // its state and draw order; its OnShow runs again, but OnStart only if a redraw was requested.
  ++currentShowingMenu_;
  Menu& menu = Entry(currentShowingMenu_);
  menu.GetNode().SetActive(true);
  DisableMenusUnder(menu);
  return menu;
}

Menu& MenuManager::InstantiateNewMenu(const MenuTemplate& menu) {
  std::unique_ptr<engine::Node> root = menu.build(GetRuntime());
  Menu* instance = root ? root->GetComponent<Menu>() : nullptr;
  // The class must match exactly, a derived one is refused, because later lookups compare the same
  // type.
  if (instance == nullptr || ClassOf(*instance) != menu.menuClass) {
    throw engine::InvalidOperationError("MenuTemplate " + menu.name + " doesn't build a Menu of its class");
  }
  engine::Node& node = *root;
  try {
    // The screen's OnCreate and OnShow run here.
    GetNode().AddChild(std::move(root));
  } catch (...) {
    // A screen whose creation failed is not left half made in the scene.
    node.Destroy();
    throw;
  }
  instance->Initialize(*this, UICamera);
  // The order of these steps matters. Kept screens go first, so that the back of the stack is the
  // screen being covered when SetOrder reads it. The new screen is pushed after that, or its order
  // would be counted from itself. The push also sets the index from which DisableMenusUnder
  // starts.
  DestroyAllTopInactiveMenus();
  CalculateMenusOrder(*instance);
  AddToStack(*instance);
  DisableMenusUnder(*instance);
  return *instance;
}

void MenuManager::DestroyAllTopInactiveMenus() {
  // Going from the end keeps the remaining indices valid after each erase.
  for (int i = static_cast<int>(menuStack_.size()) - 1; i > currentShowingMenu_; --i) {
    menuStack_[static_cast<size_t>(i)]->GetNode().Destroy();
    menuStack_.erase(menuStack_.begin() + i);
  }
}

void MenuManager::CalculateMenusOrder(Menu& menu) {
  // The new screen is not on the stack yet, so the reset spares it. The stack is then empty and
  // the screen keeps the draw order of its template.
  if (menu.ResetMenuStackOnStart()) ResetStack();
  if (!menuStack_.empty()) SetOrder(menu);
}

void MenuManager::ResetStack() {
  for (Menu* menu : menuStack_) menu->GetNode().Destroy();
  menuStack_.clear();
}

void MenuManager::SetOrder(Menu& menu) {
  // A list authored at 30 and opened over a screen at 20 is drawn at 21.
  menu.Canvas()->SetSortOrder(menuStack_.back()->Canvas()->SortOrder() + 1);
}

void MenuManager::AddToStack(Menu& menu) {
  menuStack_.push_back(&menu);
  currentShowingMenu_ = static_cast<int>(menuStack_.size()) - 1;
}

// --- Visibility ----------------------------------------------------------------------------------

void MenuManager::DisableMenusUnder(const Menu& menu) {
  if (!menu.DisableMenusUnder()) return;
  for (int i = currentShowingMenu_ - 1; i >= 0; --i) {
    Menu& under = Entry(i);
    under.GetNode().SetActive(false);
    // The screens under one that hides its own were hidden by it already.
    if (under.DisableMenusUnder()) break;
  }
}

// Shows entries downwards up to and including the first that hides those under it. When a popup
// over a list over a map closes, the list is shown; if the list hides what is under it, the map
// stays hidden.
void MenuManager::ReActiveMenusBelow(int startIndex) {
  for (int i = startIndex; i >= 0; --i) {
    Menu& menu = Entry(i);
    menu.GetNode().SetActive(true);
    if (menu.DisableMenusUnder()) break;
  }
}

// --- Closing and destroying ----------------------------------------------------------------------

void MenuManager::CloseMenu(Menu& menu) {
  // The current screen is only hidden and stays on the stack for reuse. For another one the lookup
  // goes by class and destroys the topmost entry of that class.
  if (GetCurrentShowingMenu() == &menu) {
    CloseTopMenu();
  } else {
    DestroyMenuInStack(ClassOf(menu), false);
  }
}

void MenuManager::CloseTopMenu() {
  // Checked before anything changes, so a refused close leaves the stack as it was.
  CheckStackExceptions();
  DisableShowingMenu();
  // The index has already dropped to the screen below, which is where showing has to start.
  ReActiveMenusBelow(currentShowingMenu_);
}

void MenuManager::CheckStackExceptions() const {
  if (menuStack_.size() == 1) {
    throw engine::InvalidOperationError(
        "Can't close any Menu, because it's the only one left! Use 'ResetStack' as an alternative.");
  }
  if (menuStack_.empty()) throw engine::InvalidOperationError("Menu Stack is empty");
  // Reached with two or more entries when the upper ones are only kept: with two entries and index
  // 0 there is nothing under the current screen to return to.
  if (currentShowingMenu_ <= 0) {
    throw engine::InvalidOperationError(
        "Can't close Menu, because it's the first in the stack! Use 'ResetStack' as an alternative.");
  }
}

void MenuManager::DisableShowingMenu() {
  Entry(currentShowingMenu_).GetNode().SetActive(false);
  --currentShowingMenu_;
}

void MenuManager::DestroyMenuInStack(const MenuTemplate& menu, bool destroyImmediately) {
  DestroyMenuInStack(menu.menuClass, destroyImmediately);
}

void MenuManager::DestroyMenuInStack(std::type_index menuClass, bool destroyImmediately) {
  const int index = FindTopmost(menuClass);
  // A screen kept above the one shown (a toast that closed, replaced by the quit toast on the bottom
  // screen) can go whatever the shown stack holds: what the user sees does not change.
  if (index <= currentShowingMenu_) CheckStackExceptions();
  if (index < 0) return;
  if (destroyImmediately) {
    DestroyMenu(index);
    return;
  }
  // Run by the manager, so the animation goes on while the screen is hidden. The stack may change
  // meanwhile; the screen is destroyed where it is then.
  Menu& target = Entry(index);
  StartRoutine(target.PlayCloseAnimation([this, &target] {
    if (const int now = IndexOf(target); now >= 0) DestroyMenu(now);
  }));
}

void MenuManager::DestroyMenu(int index) {
  Entry(index).GetNode().Destroy();
  menuStack_.erase(menuStack_.begin() + index);
  // A kept screen above the current one goes without changing what is shown.
  if (index > currentShowingMenu_) return;
  // The entries above the gap moved down by one, so the index follows. With three entries and
  // index 2, removing entry 1 leaves the same screen current at index 1; removing entry 2 makes
  // entry 1 current, and the next line shows it.
  --currentShowingMenu_;
  ReActiveMenusBelow(index - 1);
}

// --- Queries -------------------------------------------------------------------------------------

bool MenuManager::IsMenuEnabled(const MenuTemplate& menu) const {
  for (auto it = menuStack_.rbegin(); it != menuStack_.rend(); ++it) {
    // A class can be on the stack more than once, so a hidden instance does not end the search.
    if (ClassOf(**it) == menu.menuClass && (*it)->GetNode().ActiveSelf()) return true;
  }
  return false;
}

Menu* MenuManager::GetCurrentShowingMenu() const {
  const bool inStack = currentShowingMenu_ >= 0 && currentShowingMenu_ < static_cast<int>(menuStack_.size());
  return inStack ? menuStack_[static_cast<size_t>(currentShowingMenu_)] : nullptr;
}

int MenuManager::FindTopmost(std::type_index menuClass) const {
  // Starts at the very top, so a kept, hidden screen above the current one can be the match.
  for (int i = static_cast<int>(menuStack_.size()) - 1; i >= 0; --i) {
    if (ClassOf(*menuStack_[static_cast<size_t>(i)]) == menuClass) return i;
  }
  return -1;
}

int MenuManager::IndexOf(const Menu& menu) const {
  for (size_t i = 0; i < menuStack_.size(); ++i) {
    if (menuStack_[i] == &menu) return static_cast<int>(i);
  }
  return -1;
}

Menu& MenuManager::Entry(int index) const {
  if (index < 0 || index >= static_cast<int>(menuStack_.size())) {
    throw engine::InvalidOperationError("No Menu at index " + std::to_string(index) + " of the Menu Stack");
  }
  return *menuStack_[static_cast<size_t>(index)];
}

// --- Frames, back key and the quit window --------------------------------------------------------

void MenuManager::Start() {
  GetRuntime().SetTargetFrameRate(kTargetFrameRate);
  if (startingScreen == nullptr) throw engine::MissingReferenceError("No Starting Screen");
  OpenMenu(*startingScreen);
}

void MenuManager::Update() {
  if (!GetRuntime().CurrentInput().backKeyDown) return;
  if (Menu& top = Entry(currentShowingMenu_); top.closeOpenPanel && top.closeOpenPanel()) return;
  CheckIfQuitting();
  if (currentShowingMenu_ >= 1) {
    Entry(currentShowingMenu_).OnBackPressed();
  } else {
    ShowQuittingPopUp();
  }
}

void MenuManager::CheckIfQuitting() {
  if (!pressAgainToQuit_) return;
  // Where the platform has no Android operations the pointer is null and the second press does not
  // leave the app.
  if (engine::IAndroidOperations* android = GetRuntime().GetPlatform().android) android->MoveTaskToBack();
}

void MenuManager::ShowQuittingPopUp() {
  if (toastPopUp == nullptr) throw engine::MissingReferenceError("MenuManager has no toastPopUp");
  auto& toast = Menu::MenuAs<ToastPopUp>(OpenMenu(*toastPopUp), *toastPopUp);
  toast.ShowMessage(kQuitMessage, kQuitMessageYFromBottom, kQuitWindowSeconds, [this] { pressAgainToQuit_ = false; });
  // Set last, so a toast that fails to open leaves the quit window shut.
  pressAgainToQuit_ = true;
}

}  // namespace navigation
