/*
 * Fills a question popup for one showing and passes on its answers. Show resets the popup to a
 * bare question, ShowTwoButtons then brings the buttons back with texts and actions, and
 * ShowTwoButtonsPopUp runs both. The handlers added for a showing are remembered in addedActions_,
 * so the next Show can take exactly those off again.
 */
#include "navigation/permission_pop_up.h"

#include <utility>

#include "engine/node.h"
#include "localisation/translate.h"

namespace navigation {

using localisation::Translate;

void PermissionPopUp::Show(const std::string& descriptionTag, bool closesOnBack) {
  // Removal goes by handler id because the buttons also carry the closing listener from the
  // template, which has to survive every reuse.
  for (const auto& [button, handler] : addedActions_) button->onClick.RemoveListener(handler);
  addedActions_.clear();

  description->SetText(Translate::This(descriptionTag));
  leftButton->GetNode().SetActive(false);
  rightButton->GetNode().SetActive(false);
  backCloses = closesOnBack;
  if (backCloses) background->onClick.ReplaceListeners([this] { Close(); });
}

void PermissionPopUp::ShowTwoButtons(const std::string& leftButtonTag, const std::string& rightButtonTag,
                                     std::function<void()> leftAction) {
  ShowTwoButtons(leftButtonTag, rightButtonTag, std::move(leftAction), {});
}

void PermissionPopUp::ShowTwoButtons(const std::string& leftButtonTag, const std::string& rightButtonTag,
                                     std::function<void()> leftAction, std::function<void()> rightAction) {
  leftButton->GetNode().SetActive(true);
  leftButtonText->SetText(Translate::This(leftButtonTag));
  rightButton->GetNode().SetActive(true);
  rightButtonText->SetText(Translate::This(rightButtonTag));
  AddAction(*leftButton, std::move(leftAction));
  AddAction(*rightButton, std::move(rightAction));
}

void PermissionPopUp::ShowTwoButtonsPopUp(const std::string& descriptionTag, const std::string& leftButtonTag,
                                          const std::string& rightButtonTag, std::function<void()> leftAction,
                                          std::function<void()> rightAction, bool closesOnBack) {
  // Show has to come first: it hides both buttons and drops earlier actions, so running it second
  // would undo the other call.
  Show(descriptionTag, closesOnBack);
  ShowTwoButtons(leftButtonTag, rightButtonTag, std::move(leftAction), std::move(rightAction));
}

void PermissionPopUp::OnBackPressed() {
  if (backCloses) Close();
}

void PermissionPopUp::Close() {
  CancelInvoke("Close");
  Menu::Close();
}

void PermissionPopUp::AddAction(engine::Button& button, std::function<void()> action) {
  // An empty function adds no listener, so a tap on that button just closes the popup.
  if (!action) return;
  addedActions_.emplace_back(&button, button.onClick.AddListener(std::move(action)));
}

}  // namespace navigation
