// The question popup: a translated text with up to two buttons over a shade that covers the screen
// behind it. Whether the back key and a tap on the shade close it is chosen at each Show.
//
// The buttons' templates close the popup; the actions added by ShowTwoButtons run after that.
// Actions belong to one showing: the next Show drops those added for the earlier one, so a popup
// that is reused for the same question does not run an answer twice.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/widgets.h"
#include "navigation/menu.h"

namespace navigation {

class PermissionPopUp : public Menu {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  // The question.
  engine::Text* description = nullptr;
  // Covers the screen behind the popup.
  engine::Button* background = nullptr;
  engine::Button* leftButton = nullptr;
  engine::Text* leftButtonText = nullptr;
  engine::Button* rightButton = nullptr;
  engine::Text* rightButtonText = nullptr;
  // Whether the back key and a tap on the background close the popup.
  bool backCloses = false;

  // The text of the key as the question, both buttons hidden.
  void Show(const std::string& descriptionTag, bool closesOnBack);
  // Shows both buttons with the keys' texts and adds the actions given (empty: none) to their taps.
  void ShowTwoButtons(const std::string& leftButtonTag, const std::string& rightButtonTag,
                      std::function<void()> leftAction);
  void ShowTwoButtons(const std::string& leftButtonTag, const std::string& rightButtonTag,
                      std::function<void()> leftAction, std::function<void()> rightAction);
  void ShowTwoButtonsPopUp(const std::string& descriptionTag, const std::string& leftButtonTag,
                           const std::string& rightButtonTag, std::function<void()> leftAction,
                           std::function<void()> rightAction, bool closesOnBack);
  // For template buttons that must swallow a tap.
  void Press_DoNothing() {}

  void OnBackPressed() override;
  // Cancels a pending timed close ("Close") of this popup, then closes it.
  void Close() override;

 private:
  void AddAction(engine::Button& button, std::function<void()> action);

  // The actions the current showing added, to drop at the next one.
  std::vector<std::pair<engine::Button*, engine::Event<>::HandlerId>> addedActions_;
};

}  // namespace navigation
