#include "navigation/toast_pop_up.h"

#include <utility>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/text_metrics.h"

namespace navigation {

engine::WeakRef<ToastPopUp> ToastPopUp::lastToastMessage;

void ToastPopUp::ShowMessage(const std::string& message, float positionYfromBottom, float timetoHide,
                             std::function<void()> onClose) {
  messageText->SetText(message);
  maxTextLayout->SetEnabled(engine::CodePointCount(message) > MAX_HORIZONTAL_CHARACTERS);
  // The toast is anchored at the bottom edge; screen y grows downwards.
  GetNode().SetAnchoredPosition({0.0F, -positionYfromBottom});
  if (onClose) onCloseAnimation.AddListener(std::move(onClose));
  // A reused toast may still have the timer of its last showing pending.
  CancelInvoke("Close");
  Invoke("Close", timetoHide, [this] { Close(); });
}

std::string ToastPopUp::GetMessage() const { return messageText->GetText(); }

void ToastPopUp::OnCreate() {
  Menu::OnCreate();
  if (ToastPopUp* older = lastToastMessage.Get()) {
    // Runs before the manager pushes this toast, so only the older one can be found.
    older->DestroyMenuInStack(*toastPopUp, true);
  }
  lastToastMessage = engine::MakeRef(this);
}

void ToastPopUp::Update() {
  if (watchTaps_ && GetRuntime().CurrentInput().primaryPointerDown) {
    watchTaps_ = false;
    Close();
  }
}

}  // namespace navigation
