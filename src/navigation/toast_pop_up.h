// A short message shown for a few seconds over the screen under it. At most one toast lives: a new
// one destroys the older one while it is created. Any tap while a new toast is up closes it.
#pragma once

#include <functional>
#include <string>

#include "engine/layout.h"
#include "engine/links.h"
#include "engine/object_ref.h"
#include "engine/widgets.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"

namespace navigation {

class ToastPopUp : public Menu {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  // Names this toast screen; used to remove an older toast.
  const MenuLinker* toastPopUp = nullptr;
  // Its own linker, checked when the toast is built.
  void RequireLinks(engine::LinkCheck& check) const { check.Require("toastPopUp", toastPopUp); }
  engine::Text* messageText = nullptr;
  // Caps the toast's width, so that a long message wraps.
  engine::LayoutElement* maxTextLayout = nullptr;

  // Longest message shown on one line without the cap.
  static constexpr int MAX_HORIZONTAL_CHARACTERS = 25;
  // The toast created last.
  static engine::WeakRef<ToastPopUp> lastToastMessage;

  // Shows the message positionYfromBottom units above the bottom of the screen and closes the toast
  // after timetoHide seconds; onClose runs when the toast starts to close.
  void ShowMessage(const std::string& message, float positionYfromBottom, float timetoHide,
                   std::function<void()> onClose);
  [[nodiscard]] std::string GetMessage() const;

 protected:
  void OnCreate() override;
  // The tap watch.
  void Update() override;
  [[nodiscard]] double UpdateDueIn() const override { return engine::kNever; }

 private:
  bool watchTaps_ = true;
};

}  // namespace navigation
