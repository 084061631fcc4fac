// The base of every screen and popup. A Menu sits on the root node of its screen, next to the
// screen's Canvas, and talks to the one MenuManager for everything that concerns other screens.
//
// Hooks, as the run time calls them:
//   OnCreate  — once, while the instance is created (the behaviour's Awake);
//   OnShow    — each time the screen becomes visible, creation included (OnEnable);
//   OnStart   — once before the screen's first frame (Start), and again from OnShow after
//               RedrawViewOnEnable.
// Screens override the hooks, never Awake/OnEnable/Start. Overrides of OnCreate and OnDisable call
// the base first (it takes the canvas; it ends the close animation wait).
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/errors.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/widgets.h"
#include "navigation/menu_linker.h"

namespace navigation {

class MenuManager;

class Menu : public engine::Behaviour {
 public:
  // --- Authored values (set by the screen's template) -------------------------------------------
  // A new instance of this screen empties the stack first and becomes its bottom.
  bool resetMenuStackOnStart = false;
  // While this screen is on top, the screens under it are hidden.
  bool disableMenusUnder = true;
  // Run each time the screen becomes visible (by screens that keep the base OnShow).
  engine::Event<> onOpenAnimation;
  // How long a close waits for the close animation.
  float closeAnimationLength = 0.5F;
  // Run at the start of a close; when empty, a close does not wait.
  engine::Event<> onCloseAnimation;
  // A panel the screen shows over itself: the back key closes it first, and only a back key with
  // no panel open reaches OnBackPressed (or the quit window). True when it closed one.
  std::function<bool()> closeOpenPanel;

  // The canvas of the screen's own node, taken at creation.
  [[nodiscard]] engine::Canvas* Canvas() const { return canvas_; }
  [[nodiscard]] bool ResetMenuStackOnStart() const { return resetMenuStackOnStart; }
  [[nodiscard]] bool DisableMenusUnder() const { return disableMenusUnder; }
  [[nodiscard]] bool CloseAnimationRunning() const { return closeAnimationRunning_; }
  [[nodiscard]] bool ReDrawView() const { return reDrawView_; }
  [[nodiscard]] MenuManager* GetMenuManager() const { return menuManager_; }

  // Done by the manager when it creates the instance.
  void Initialize(MenuManager& menuManager, engine::Camera* camera);

  // --- Towards the manager ------------------------------------------------------------------------
  void OpenMenu(const MenuLinker& linker);
  // Opens the linker's screen and returns it as T; raises engine::InvalidCastError when the
  // linker's screen is of another class.
  template <class T>
  T& OpenMenuOfType(const MenuLinker& linker) {
    return MenuAs<T>(OpenAndReturn(linker), linker);
  }
  void DestroyMenuInStack(const MenuLinker& linker, bool destroyImmediately);
  void CloseALLMenus();
  [[nodiscard]] bool IsMenuEnabled(const MenuLinker& linker) const;
  void RedrawViewOnEnable() { reDrawView_ = true; }

  // The two routines of a close. A second close while the animation wait runs is ignored.
  engine::Routine PlayCloseAnimation(std::function<void()> onCloseAnimationEnd);
  engine::Routine WaitCloseAnimation();

  // --- Screen hooks -------------------------------------------------------------------------------
  // The back key on this screen; base: Close().
  virtual void OnBackPressed();
  // Closes this screen after its close animation.
  virtual void Close();

  // The opened screen as T; raises engine::InvalidCastError when it is of another class.
  template <class T>
  static T& MenuAs(Menu& menu, const MenuLinker& linker) {
    if (auto* typed = dynamic_cast<T*>(&menu)) return *typed;
    throw engine::InvalidCastError("MenuLinker " + linker.Name() + " opens a Menu of another class");
  }

 protected:
  // Base: takes the canvas of the own node; raises engine::MissingReferenceError without one.
  virtual void OnCreate();
  // Base: clears the redraw request.
  virtual void OnStart();
  // Base: runs onOpenAnimation, then OnStart when a redraw was requested.
  virtual void OnShow();

  void Awake() final { OnCreate(); }
  void Start() final { OnStart(); }
  void OnEnable() final { OnShow(); }
  // Hiding ends the screen's routines, the animation wait among them.
  void OnDisable() override { closeAnimationRunning_ = false; }

 private:
  [[nodiscard]] MenuManager& Manager() const;
  Menu& OpenAndReturn(const MenuLinker& linker);

  engine::Canvas* canvas_ = nullptr;
  bool closeAnimationRunning_ = false;
  bool reDrawView_ = false;
  MenuManager* menuManager_ = nullptr;
};

}  // namespace navigation
