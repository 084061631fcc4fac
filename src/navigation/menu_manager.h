// The one stack of screens, on the scene's root interface node. Screens are instantiated as
// children of the manager's node, kept bottom first in MenuStack(); entries above the current index
// are closed screens kept hidden for reuse. The manager also reads the back key once per frame and
// runs the quit window on the bottom screen.
//
// Configuration faults are raised (engine::MissingReferenceError, InvalidOperationError,
// InvalidCastError) and left to the run time, which logs them and abandons the step.
#pragma once

#include <typeindex>
#include <vector>

#include "engine/component.h"
#include "engine/widgets.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"
#include "navigation/menu_template.h"

namespace navigation {

class MenuManager : public engine::Behaviour {
 public:
  // --- Authored values (set by the scene) ---------------------------------------------------------
  const MenuLinker* startingScreen = nullptr;
  engine::Camera* UICamera = nullptr;
  // Names the ToastPopUp screen of the quit message.
  const MenuLinker* toastPopUp = nullptr;

  // --- Operations ---------------------------------------------------------------------------------
  // Opens the linker's screen on top, reusing the kept screen directly above when it is of the
  // same class; returns the screen now on top.
  Menu& OpenMenu(const MenuLinker& linker);
  // Whether a kept screen of the template's class lies directly above the current one.
  [[nodiscard]] bool IsPooledMenu(const MenuTemplate& menu) const;
  // Closes the screen: the top one is hidden and kept, any other is destroyed after its animation.
  void CloseMenu(Menu& menu);
  // Destroys every screen in the stack and empties it.
  void ResetStack();
  // Destroys the topmost stacked screen of the template's class, now or after its close animation.
  void DestroyMenuInStack(const MenuTemplate& menu, bool destroyImmediately);
  // Destroys the screen at the index and shows the screens under it.
  void DestroyMenu(int index);
  // Whether a stacked screen of the template's class is visible.
  [[nodiscard]] bool IsMenuEnabled(const MenuTemplate& menu) const;
  // The screen on top, or nullptr when the stack is empty.
  [[nodiscard]] Menu* GetCurrentShowingMenu() const;

  // --- State ----------------------------------------------------------------------------------------
  [[nodiscard]] const std::vector<Menu*>& MenuStack() const { return menuStack_; }
  [[nodiscard]] int CurrentShowingMenu() const { return currentShowingMenu_; }
  // True while the quit window is open.
  [[nodiscard]] bool PressAgainToQuit() const { return pressAgainToQuit_; }

 protected:
  // Before the first frame: 60 frames per second, then the starting screen.
  void Start() override;
  // The back key, once per frame.
  void Update() override;
  [[nodiscard]] double UpdateDueIn() const override { return engine::kNever; }

 private:
  Menu& ShowLastRecordedMenu();
  Menu& InstantiateNewMenu(const MenuTemplate& menu);
  void DestroyAllTopInactiveMenus();
  void CalculateMenusOrder(Menu& menu);
  void DisableMenusUnder(const Menu& menu);
  void SetOrder(Menu& menu);
  void AddToStack(Menu& menu);
  void CloseTopMenu();
  void CheckStackExceptions() const;
  void DisableShowingMenu();
  void ReActiveMenusBelow(int startIndex);
  void DestroyMenuInStack(std::type_index menuClass, bool destroyImmediately);
  void CheckIfQuitting();
  void ShowQuittingPopUp();

  // Index of the topmost entry of the class, or -1.
  [[nodiscard]] int FindTopmost(std::type_index menuClass) const;
  [[nodiscard]] int IndexOf(const Menu& menu) const;
  [[nodiscard]] Menu& Entry(int index) const;

  std::vector<Menu*> menuStack_;
  int currentShowingMenu_ = 0;
  bool pressAgainToQuit_ = false;
};

}  // namespace navigation
