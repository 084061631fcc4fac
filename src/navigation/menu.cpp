/*
 * Passes a screen's requests to its MenuManager and runs its close. Close starts
 * PlayCloseAnimation, which waits through WaitCloseAnimation when there are close listeners and
 * then calls back into the manager's CloseMenu. The two routines share closeAnimationRunning_,
 * which is set only during the wait.
 */
#include "navigation/menu.h"

#include <memory>
#include <utility>

#include "engine/node.h"
#include "navigation/menu_manager.h"

namespace navigation {

void Menu::Initialize(MenuManager& menuManager, engine::Camera* camera) {
  menuManager_ = &menuManager;
  // OnCreate must have run before, since it sets canvas_.
  canvas_->SetWorldCamera(camera);
}

void Menu::OpenMenu(const MenuLinker& linker) { Manager().OpenMenu(linker); }

Menu& Menu::OpenAndReturn(const MenuLinker& linker) { return Manager().OpenMenu(linker); }

void Menu::DestroyMenuInStack(const MenuLinker& linker, bool destroyImmediately) {
  Manager().DestroyMenuInStack(linker.Menu(), destroyImmediately);
}

void Menu::CloseALLMenus() { Manager().ResetStack(); }

bool Menu::IsMenuEnabled(const MenuLinker& linker) const { return Manager().IsMenuEnabled(linker.Menu()); }

engine::Routine Menu::PlayCloseAnimation(std::function<void()> onCloseAnimationEnd) {
  if (closeAnimationRunning_) co_return;
  if (!onCloseAnimation.Empty()) {
    // The manager may run this routine for a screen that is destroyed during the wait.
    const std::shared_ptr<const bool> alive = Life().Share();
    co_await WaitCloseAnimation();
    // Once the screen is destroyed its members are gone; only the shared flag, held by this
    // routine, may still be read.
    if (!*alive) co_return;
  }
  onCloseAnimationEnd();
}

engine::Routine Menu::WaitCloseAnimation() {
  const std::shared_ptr<const bool> alive = Life().Share();
  onCloseAnimation.Invoke();
  closeAnimationRunning_ = true;
  co_await engine::Seconds{closeAnimationLength};
  if (*alive) closeAnimationRunning_ = false;
}

void Menu::OnBackPressed() { Close(); }

void Menu::Close() {
  // The routine belongs to this screen, so hiding the screen during the wait drops the close.
  StartRoutine(PlayCloseAnimation([this] { Manager().CloseMenu(*this); }));
}

void Menu::OnCreate() {
  canvas_ = GetNode().GetComponent<engine::Canvas>();
  if (canvas_ == nullptr) throw engine::MissingReferenceError("Menu with no Canvas");
}

void Menu::OnStart() { reDrawView_ = false; }

void Menu::OnShow() {
  onOpenAnimation.Invoke();
  // An override of OnStart that does not call the base leaves the request set and runs again at
  // each show.
  if (reDrawView_) OnStart();
}

MenuManager& Menu::Manager() const {
  // Initialize comes after OnCreate and the first OnShow, so neither hook can use the manager
  // while the screen is being created.
  if (menuManager_ == nullptr) {
    throw engine::MissingReferenceError("Menu " + GetNode().Name() + " has no MenuManager yet");
  }
  return *menuManager_;
}

}  // namespace navigation
