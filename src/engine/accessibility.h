// The scene as a screen reader meets it: one item per visible node that shows text or takes a tap,
// with a role, a name, a state and its place on the screen, in reading order. The engine's mirror
// (engine/accessibility_mirror.h) works the items out and hands what changed to the platform's
// bridge, which exposes them to the platform's screen reader (the browser's DOM, a phone's
// accessibility tree later).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class AccessibleRole {
  Text,
  Heading,
  Button,
  Link,
  TextBox,
  Image,
  // A list of items: the items under it are its rows.
  List,
};

struct AccessibleItem {
  // The node's identity (Node::Id).
  std::uint64_t id = 0;
  AccessibleRole role = AccessibleRole::Text;
  std::string name;
  // A text box's text.
  std::string value;
  // On the screen, in interface units.
  Rect rect;
  // The list item's list (its id), 0 outside a list.
  std::uint64_t list = 0;
  // Takes a tap: a button, a link or a text box.
  bool actionable = false;
  bool disabled = false;
  // A toggle's state; nothing for a node that is no toggle.
  std::optional<bool> pressed;
  // Its new texts are announced politely.
  bool live = false;
  // A list's row scrolled out of the list's view (rect lies outside it): reachable in reading
  // order, and brought into view when it takes the focus.
  bool offscreen = false;

  bool operator==(const AccessibleItem&) const = default;
};

// What changed between two looks at the scene, by node identity.
struct AccessibleChanges {
  std::vector<AccessibleItem> added;
  // Same node, another name, role, state or place.
  std::vector<AccessibleItem> changed;
  std::vector<std::uint64_t> removed;
  // The reading order of every item, when it changed; empty otherwise.
  std::vector<std::uint64_t> order;

  [[nodiscard]] bool Empty() const { return added.empty() && changed.empty() && removed.empty() && order.empty(); }
};

// The platform's side: keeps its own tree in step with the changes it is handed.
class IAccessibilityBridge {
 public:
  virtual ~IAccessibilityBridge() = default;
  virtual void Apply(const AccessibleChanges& changes) = 0;
  // Says a text politely, after what is being said (a toast, the quit message).
  virtual void Announce(const std::string& text) = 0;
  // Moves the screen reader's focus to the item; 0: to nothing in particular.
  virtual void Focus(std::uint64_t id) = 0;
  // The language of the texts, as a tag ("pt", "en").
  virtual void SetLanguage(std::string_view tag) = 0;
};

}  // namespace engine
