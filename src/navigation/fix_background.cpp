#include "navigation/fix_background.h"

#include <utility>

#include "engine/errors.h"
#include "engine/node.h"

namespace navigation {

void FixBackground::Show(std::function<void()> goToMenu) {
  GoToMenu = std::move(goToMenu);
  engine::Animation& player = Player();
  // The clip calls back by name.
  player.SetFunction("End_Animation", [this] { End_Animation(); });
  player.Play("Show");
}

void FixBackground::Hide() { Player().Play("Hide"); }

void FixBackground::End_Animation() {
  if (GoToMenu) GoToMenu();
}

void FixBackground::OnEnable() {
  if (canvasGroup == nullptr) return;
  canvasGroup->alpha = 1.0F;
  canvasGroup->interactable = true;
  canvasGroup->blocksRaycasts = true;
}

engine::Animation& FixBackground::Player() const {
  if (animationFix == nullptr) throw engine::MissingReferenceError("FixBackground of " + GetNode().Name() + " has no animationFix");
  return *animationFix;
}

}  // namespace navigation
