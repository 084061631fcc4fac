/*
 * Plays the cover's two clips and keeps the caller's step in GoToMenu until the clip's named
 * callback runs it.
 */
#include "navigation/fix_background.h"

#include <utility>

#include "engine/node.h"

namespace navigation {

void FixBackground::Show(std::function<void()> goToMenu) {
  // Stored before Play, so the clip cannot end without its step. It stays stored after it has run,
  // until the next Show replaces it.
  GoToMenu = std::move(goToMenu);
  engine::Animation& player = Player();
  // The clip calls back by name.
  player.SetFunction("End_Animation", [this] { End_Animation(); });
  player.Play("Show");
}

void FixBackground::Hide() { Player().Play("Hide"); }

void FixBackground::End_Animation() {
  // Calling an empty std::function would throw, so a cover shown without a step just stays.
  if (GoToMenu) GoToMenu();
}

void FixBackground::OnEnable() {
  if (canvasGroup == nullptr) return;
  canvasGroup->alpha = 1.0F;
  canvasGroup->interactable = true;
  canvasGroup->blocksRaycasts = true;
}

void FixBackground::RequireLinks(engine::LinkCheck& check) const { check.Require("animationFix", animationFix); }

engine::Animation& FixBackground::Player() const { return *animationFix; }

}  // namespace navigation
