// Puts the permission flow's question through the question popup: a component on the screen that
// asks, opening the popup from that screen (fromMenu.OpenMenuOfType<PermissionPopUp>(popUp)) and
// showing the question on it with the back key and the shade left alone.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"
#include "services/permission_question.h"

namespace navigation {

class PermissionPopUpOpener : public engine::Component, public services::IPermissionQuestion {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  // Names the question popup (a PermissionPopUp).
  const MenuLinker* popUp = nullptr;
  // The screen through which the popup is opened.
  Menu* fromMenu = nullptr;

  void ShowTwoButtonsPopUp(const std::string& descriptionTag, const std::string& leftButtonTag,
                           const std::string& rightButtonTag, std::function<void()> leftAction,
                           std::function<void()> rightAction) override;
};

}  // namespace navigation
