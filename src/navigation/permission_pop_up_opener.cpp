/*
 * Opens the question popup from the asking screen and fills in the very instance that
 * OpenMenuOfType returns, passing both actions on to it.
 */
#include "navigation/permission_pop_up_opener.h"

#include <utility>

#include "engine/errors.h"
#include "engine/node.h"
#include "navigation/permission_pop_up.h"

namespace navigation {

void PermissionPopUpOpener::ShowTwoButtonsPopUp(const std::string& descriptionTag, const std::string& leftButtonTag,
                                                const std::string& rightButtonTag, std::function<void()> leftAction,
                                                std::function<void()> rightAction) {
  // Both links are checked before anything opens, so a wrongly set scene raises an error naming
  // this node instead of dereferencing null.
  if (popUp == nullptr || fromMenu == nullptr) {
    throw engine::MissingReferenceError("PermissionPopUpOpener of " + GetNode().Name() + " has no popUp or fromMenu");
  }
  fromMenu->OpenMenuOfType<PermissionPopUp>(*popUp).ShowTwoButtonsPopUp(
      descriptionTag, leftButtonTag, rightButtonTag, std::move(leftAction), std::move(rightAction), false);
}

}  // namespace navigation
