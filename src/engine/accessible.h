// What a screen reader should make of a node where its widgets alone do not say it: a role, a name
// for an icon-only button or a picture, a spoken form of a label ("0 to 8 metres" for "0-8 mts"), a
// pressed state, a live label whose new texts are announced, or a decoration to leave out. A node
// without one is described from its widgets (engine/accessibility_mirror.h).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/accessibility.h"
#include "engine/component.h"
#include "engine/node.h"

namespace engine {

class Accessible : public Behaviour {
 public:
  Accessible() { AddKind(kAccessibleKind); }
  // Nothing: the role the widgets give (a button, a text box, a text).
  std::optional<AccessibleRole> role;
  // The name spoken instead of the node's texts; empty: the texts.
  std::string label;
  // A translation key the label is read from at every look, so it follows the language at once
  // (AccessibilityMirror::translate); used where label is empty. A "{0}" in its text stands for
  // the node's own texts: a phone row's "Call {0}".
  std::string labelKey;
  // A label worked out at each look, for one that follows live state (a pointer's distance from
  // the user); used where label is empty.
  std::function<std::string()> describe;
  // A toggle's state; nothing for a node that is no toggle.
  std::optional<bool> pressed;
  // New texts of the node are announced politely (a toast).
  bool live = false;
  // A decoration: the node and its subtree are left out.
  bool hidden = false;
};

template <>
inline constexpr std::uint32_t kKindOf<Accessible> = kAccessibleKind;

// The node's Accessible, added when it has none: where a template says what its node is.
inline Accessible& Describe(Node& node) {
  if (auto* a = node.GetComponent<Accessible>()) return *a;
  return node.AddComponent<Accessible>();
}

}  // namespace engine
