#include "engine/web/accessibility_bridge.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include "engine/accessibility_mirror.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/frontend.h"
#include "engine/web/frame_wake.h"

namespace {

engine::web::AccessibilityBridge* theBridge = nullptr;

// The flags of an element, as the page's script reads them.
enum Flag : int { kActionable = 1, kDisabled = 2, kToggle = 4, kPressed = 8, kLive = 16 };

}  // namespace

extern "C" {
void brelmo_a11y_watch();
void brelmo_a11y_put(double id, int role, const char* name, const char* value, float x, float y, float width,
                     float height, double list, int flags);
void brelmo_a11y_remove(double id);
void brelmo_a11y_order(const double* ids, int count);
void brelmo_a11y_announce(const char* text);
void brelmo_a11y_focus(double id);
void brelmo_a11y_lang(const char* tag);

// Called by the page when a screen reader (or Enter, Space, a click) activates an element.
EMSCRIPTEN_KEEPALIVE void brelmo_a11y_activate(double id) {
  if (theBridge == nullptr) return;
  theBridge->GetRuntime().Accessibility().Activate(static_cast<std::uint64_t>(id));
  // A screen reader's activation is a click, which need not be among the events that wake the
  // stopped frame loop.
  engine::web::WakeFrameLoop();
}

// Called by the page when an element takes the browser's focus.
EMSCRIPTEN_KEEPALIVE void brelmo_a11y_focused(double id) {
  if (theBridge == nullptr) return;
  theBridge->GetRuntime().Accessibility().SetFocus(static_cast<std::uint64_t>(id));
  // The ring moves.
  engine::web::WakeFrameLoop();
}

// Called by the page for the keys an element does not take itself: the engine's navigation keys
// by number, and -1 for Escape, the back key.
EMSCRIPTEN_KEEPALIVE void brelmo_a11y_key(int key) {
  if (theBridge == nullptr) return;
  if (key < 0) {
    theBridge->GetRuntime().Input().BackKey();
  } else {
    theBridge->GetRuntime().Input().Navigate(static_cast<engine::NavigationKey>(key));
  }
  engine::web::WakeFrameLoop();
}

// Called by the page at start with the browser's default and minimum font sizes, in CSS pixels.
EMSCRIPTEN_KEEPALIVE void brelmo_a11y_font_sizes(float standard, float minimum) {
  if (theBridge != nullptr) theBridge->FollowFontSizes(standard, minimum);
}

// Called by the page with the browser's prefers-reduced-motion, at start and on every change.
EMSCRIPTEN_KEEPALIVE void brelmo_a11y_reduced_motion(int reduced) {
  if (theBridge != nullptr) theBridge->GetRuntime().SetReducedMotion(reduced != 0);
}
}

namespace engine::web {

AccessibilityBridge::AccessibilityBridge(sdl::Frontend& frontend) : frontend_(frontend) {
  theBridge = this;
  brelmo_a11y_watch();
}

AccessibilityBridge::~AccessibilityBridge() { theBridge = nullptr; }

Runtime& AccessibilityBridge::GetRuntime() const { return frontend_.GetRuntime(); }

void AccessibilityBridge::FollowFontSizes(float standard, float minimum) {
  // A page's text is 16 px unless the reader asked for more; a minimum size raises the app's body
  // text, drawn at the window's scale, to it.
  const float body = frontend_.ScreenToWindow({kBodyTextUnits, 0.0F}).x;
  const float scale = std::max({1.0F, standard / kPageTextPixels, body > 0.0F ? minimum / body : 1.0F});
  GetRuntime().SetTextScale(scale);
}

void AccessibilityBridge::Put(const AccessibleItem& item) {
  const Vec2 topLeft = frontend_.ScreenToWindow({item.rect.x, item.rect.y});
  const Vec2 size = frontend_.ScreenToWindow({item.rect.width, item.rect.height});
  int flags = 0;
  if (item.actionable) flags |= kActionable;
  if (item.disabled) flags |= kDisabled;
  if (item.pressed) flags |= kToggle | (*item.pressed ? kPressed : 0);
  if (item.live) flags |= kLive;
  brelmo_a11y_put(static_cast<double>(item.id), static_cast<int>(item.role), item.name.c_str(), item.value.c_str(),
                  topLeft.x, topLeft.y, size.x, size.y, static_cast<double>(item.list), flags);
}

void AccessibilityBridge::Apply(const AccessibleChanges& changes) {
  for (const std::uint64_t id : changes.removed) brelmo_a11y_remove(static_cast<double>(id));
  for (const AccessibleItem& item : changes.added) Put(item);
  for (const AccessibleItem& item : changes.changed) Put(item);
  if (!changes.order.empty()) {
    std::vector<double> ids(changes.order.begin(), changes.order.end());
    brelmo_a11y_order(ids.data(), static_cast<int>(ids.size()));
  }
}

void AccessibilityBridge::Announce(const std::string& text) { brelmo_a11y_announce(text.c_str()); }

void AccessibilityBridge::Focus(std::uint64_t id) { brelmo_a11y_focus(static_cast<double>(id)); }

void AccessibilityBridge::SetLanguage(std::string_view tag) { brelmo_a11y_lang(std::string(tag).c_str()); }

}  // namespace engine::web
