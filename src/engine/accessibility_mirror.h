// Keeps a screen reader's view of the scene in step with it, and moves the keyboard focus.
//
// A look at the scene makes one item (engine/accessibility.h) for every visible node that takes a
// tap (a button, a text box: named by the texts under it) or shows a text of its own, plus the
// pictures and lists an Accessible (engine/accessible.h) names; an Accessible also gives a label,
// a role or a state where the widgets do not. A node is visible when it is active, not faded out,
// on the screen and inside its masks, and reachable when nothing that takes touches lies over its
// centre in a layer above: an overlay on top hides what is under it, as it does from a finger. Reading order: the
// layers from the top one down (popups first), then top to bottom in lines, left to right.
//
// The look is diffed with the one before by node identity, and only the difference reaches the
// bridge. The front end asks for a look after a frame that drew something new, so a still scene
// costs nothing; without a bridge (the desktop) the look waits until a key needs it.
//
// The keyboard focus moves over the items that take taps in reading order (Tab, Shift+Tab); Enter
// or Space, and the screen reader's own activation, tap the item as a finger would, through the
// input queue; the arrows pan and + and - zoom the map or list under the focus. When a new layer
// opens over the others (a popup, a screen) the focus goes into it, and comes back when it goes.
//
// A list's rows scrolled out of its view are items too, within one view's height above and below
// it (offscreen, read at the list's edge), so the reading order goes on past the last row in view;
// the focus on one scrolls the list to bring it into view, as native lists do. Rows further away
// are not walked at all: a long list costs what lies near its view.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/accessibility.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

class Runtime;
class Node;

class AccessibilityMirror {
 public:
  // The pointer of the taps the keyboard and the screen reader make.
  static constexpr int kPointer = 90;

  explicit AccessibilityMirror(Runtime& runtime) : runtime_(runtime) {}

  // The text of an Accessible's label key in the app's language; without it the key is said.
  std::function<std::string(const std::string&)> translate;

  // The scene may have changed: with a bridge, look now; without one, when it is needed.
  void SceneChanged();
  // Looks at the scene, hands the difference from the last look to the bridge, if any, and
  // returns it.
  AccessibleChanges Update();
  // The items of the last look, in reading order.
  [[nodiscard]] const std::vector<AccessibleItem>& Items() const { return items_; }
  [[nodiscard]] const AccessibleItem* Find(std::uint64_t id) const;

  // The item with the keyboard focus; 0 for none.
  [[nodiscard]] std::uint64_t Focused() const { return focused_; }
  // The node to draw the focus ring around: the focused one once a key or the screen reader moved
  // the focus, until a finger touches the screen.
  [[nodiscard]] const Node* RingNode() const;
  // The screen reader moved its focus (not echoed to the bridge).
  void SetFocus(std::uint64_t id);
  // Taps the item where a tap reaches it, as a finger would; false when it takes no tap.
  bool Activate(std::uint64_t id);
  // The navigation keys of the frame.
  void HandleKeys(const InputFrame& input);

 private:
  struct Look;
  void MoveFocus(std::uint64_t id);
  // Scrolls the lists the item is in until it is wholly in their views, as far as they go.
  void BringIntoView(std::uint64_t id);
  void FocusStep(int direction);
  // Where a tap at the item reaches its own button or field.
  [[nodiscard]] std::optional<Vec2> TapPoint(const Node& node) const;
  void Pan(NavigationKey key);
  // layers: the canvas order of each item.
  void FollowLayers(const std::vector<int>& layers);
  void EnsureCurrent();
  [[nodiscard]] Node* NodeOf(std::uint64_t id) const;

  Runtime& runtime_;
  std::vector<AccessibleItem> items_;
  std::unordered_map<std::uint64_t, std::size_t> index_;
  std::unordered_map<std::uint64_t, WeakRef<Node>> nodes_;
  bool stale_ = true;
  std::uint64_t focused_ = 0;
  bool ringShown_ = false;
  int topLayer_ = 0;
  bool looked_ = false;
  // The focus to go back to when the layer above closes, one per open layer.
  std::vector<std::uint64_t> returnFocus_;
};

}  // namespace engine
