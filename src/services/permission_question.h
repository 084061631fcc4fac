// The question the permission flow puts to the user when a permission is still refused: a text
// with two buttons, each with its action. The flow knows no screens; the navigation shell's popup
// answers it (navigation::PermissionPopUpOpener), and a screen's template wires the two.
#pragma once

#include <functional>
#include <string>

namespace services {

class IPermissionQuestion {
 public:
  virtual ~IPermissionQuestion() = default;
  // Shows the text of descriptionTag and the two buttons with the texts of their keys; a tap on a
  // button runs its action (empty: none). The back key does not dismiss the question.
  virtual void ShowTwoButtonsPopUp(const std::string& descriptionTag, const std::string& leftButtonTag,
                                   const std::string& rightButtonTag, std::function<void()> leftAction,
                                   std::function<void()> rightAction) = 0;
};

}  // namespace services
