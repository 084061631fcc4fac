// The screen reader's side of the page: a layer of DOM elements over the canvas, one per item of
// the engine's mirror (engine/accessibility_mirror.h), each at its node's place with its role,
// name and state (accessibility_library.js). The layer lets touches through to the canvas; a
// screen reader's activation (a double tap, Enter, Space) on an element taps the node through the
// engine's input, the focus of an element is the app's keyboard focus (its ring drawn by the app),
// Escape is the back key, the arrows and + and - pan and zoom as the app's keys do. A text box
// takes typing as the hidden keyboard input does (screen_keyboard_library.js). Toasts are said in
// a polite live region; <html lang> follows the app's language. The page's reduced-motion setting
// reaches the run time here too.
#pragma once

#include "engine/accessibility.h"

namespace engine {
class Runtime;
namespace sdl {
class Frontend;
}
}  // namespace engine

namespace engine::web {

class AccessibilityBridge final : public IAccessibilityBridge {
 public:
  // One per page: the page's handlers reach the app through it.
  explicit AccessibilityBridge(sdl::Frontend& frontend);
  ~AccessibilityBridge() override;
  AccessibilityBridge(const AccessibilityBridge&) = delete;
  AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;

  void Apply(const AccessibleChanges& changes) override;
  void Announce(const std::string& text) override;
  void Focus(std::uint64_t id) override;
  void SetLanguage(std::string_view tag) override;

  [[nodiscard]] Runtime& GetRuntime() const;

 private:
  void Put(const AccessibleItem& item);

  sdl::Frontend& frontend_;
};

}  // namespace engine::web
