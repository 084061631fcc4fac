// The transition overlay of a content screen. A screen hides it (Hide) once it has drawn, and plays
// Show(next step) before it opens another screen or closes: the "Show" clip ends with the screen
// covered and calls End_Animation, which runs the step, so the step happens behind the cover.
// The "Hide" clip uncovers the screen and stops blocking touches. AddFixBackground
// (fix_background_template.h) authors the overlay with its clips.
#pragma once

#include <functional>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/links.h"
#include "engine/widgets.h"

namespace navigation {

class FixBackground : public engine::Behaviour {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  // Plays the clips "Show" and "Hide"; on the overlay's own node.
  engine::Animation* animationFix = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  // The clip player, checked when the overlay is built (AddFixBackground).
  void RequireLinks(engine::LinkCheck& check) const;

  // What to do when the "Show" clip ends.
  std::function<void()> GoToMenu;

  void Show(std::function<void()> goToMenu);
  void Hide();
  // Called by the "Show" clip at its end.
  void End_Animation();

 protected:
  // The overlay appears covering: opaque, interactive and blocking touches.
  void OnEnable() override;

 private:
  [[nodiscard]] engine::Animation& Player() const;
};

}  // namespace navigation
