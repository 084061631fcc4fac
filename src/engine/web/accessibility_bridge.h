// The screen reader's side of the page: a layer of DOM elements over the canvas, one per item of
// the engine's mirror (engine/accessibility_mirror.h), each at its node's place with its role,
// name and state (accessibility_library.js). The layer lets touches through to the canvas; a
// screen reader's activation (a double tap, Enter, Space) on an element taps the node through the
// engine's input, the focus of an element is the app's keyboard focus (its ring drawn by the app),
// Escape is the back key, the arrows and + and - pan and zoom as the app's keys do. A text box
// takes typing as the hidden keyboard input does (screen_keyboard_library.js). Toasts are said in
// a polite live region; <html lang> follows the app's language. The page's reduced-motion setting
// reaches the run time here too, and so do the browser's font sizes: the app's text scale starts
// at what the reader's default and minimum font sizes ask of it (skin/text_size.h).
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
  // The browser's default and minimum font sizes, in CSS pixels, become the run time's text scale.
  void FollowFontSizes(float standard, float minimum);

  // A page's text size when the reader changed nothing.
  static constexpr float kPageTextPixels = 16.0F;
  // The size of the app's body text (the list rows' and the pages' lines), in interface units.
  static constexpr float kBodyTextUnits = 34.0F;

 private:
  void Put(const AccessibleItem& item);

  sdl::Frontend& frontend_;
};

}  // namespace engine::web
