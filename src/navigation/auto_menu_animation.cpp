#include "navigation/auto_menu_animation.h"

#include "engine/errors.h"
#include "engine/node.h"
#include "navigation/menu.h"

namespace navigation {

void AutoMenuAnimation::Show() { anim->Play("Show"); }

void AutoMenuAnimation::Hide() { anim->Play("Hide"); }

void AutoMenuAnimation::Awake() { menu_ = GetNode().GetComponent<Menu>(); }

void AutoMenuAnimation::OnEnable() {
  if (anim == nullptr) {
    throw engine::MissingReferenceError("Animation not assigned to the AutoMenuAnimation of " + GetNode().Name());
  }
  if (menu_ == nullptr) {
    throw engine::MissingReferenceError("AutoMenuAnimation of " + GetNode().Name() + " is not next to a Menu");
  }
  showHandler_ = menu_->onOpenAnimation.AddListener([this] { Show(); });
  hideHandler_ = menu_->onCloseAnimation.AddListener([this] { Hide(); });
  subscribed_ = true;
  // Components are enabled in the order they were added, and a template adds its screen first, so
  // when the screen appears its show hook has run before this point and found nothing to play.
  if (menu_->IsActiveAndEnabled()) Show();
}

void AutoMenuAnimation::OnDisable() {
  if (!subscribed_) return;
  subscribed_ = false;
  menu_->onOpenAnimation.RemoveListener(showHandler_);
  menu_->onCloseAnimation.RemoveListener(hideHandler_);
}

}  // namespace navigation
