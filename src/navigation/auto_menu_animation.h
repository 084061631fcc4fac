// Plays a screen's own "Show" and "Hide" clips: "Show" each time the screen becomes visible, "Hide"
// at the start of its close (the close then waits the screen's closeAnimationLength). It sits on
// the screen's root node, next to the Menu.
#pragma once

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/event.h"

namespace navigation {

class Menu;

class AutoMenuAnimation : public engine::Behaviour {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  // The clip player with the clips "Show" and "Hide".
  engine::Animation* anim = nullptr;

  void Show();
  void Hide();

 protected:
  void Awake() override;
  // Adds Show to the screen's onOpenAnimation and Hide to its onCloseAnimation; raises
  // engine::MissingReferenceError without a clip player.
  void OnEnable() override;
  // Removes both again.
  void OnDisable() override;

 private:
  Menu* menu_ = nullptr;
  engine::Event<>::HandlerId showHandler_ = 0;
  engine::Event<>::HandlerId hideHandler_ = 0;
  bool subscribed_ = false;
};

}  // namespace navigation
