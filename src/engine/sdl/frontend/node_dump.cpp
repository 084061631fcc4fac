/*
 * Walks the node tree, or the items of an accessibility mirror, and writes them to a stream as
 * JSON objects, one to a line. DumpNode calls itself down the tree, writing a node before its
 * children and handing on the path. Nothing is kept between calls, and rectangles are scaled to
 * window pixels on the way out.
 */
#include "engine/sdl/frontend/node_dump.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/accessibility_mirror.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/text_layout.h"
#include "engine/widgets.h"

namespace engine::sdl {
namespace {

// Rounding in double keeps the JSON short: 12.34 is written as 12.3, where a float would widen to
// a longer decimal.
double Tenths(float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; }

void DumpNode(const Runtime& runtime, const Node& node, const std::string& path, float windowScale, std::ostream& out) {
  // This returns before the children are visited, so a node left out takes its whole subtree with
  // it.
  if (!node.ActiveInHierarchy() || EffectiveGroupState(node).alpha <= 0.0F) return;
  nlohmann::json line;
  line["name"] = node.Name();
  line["path"] = path;
  const Rect r = node.WorldRect();
  if (const auto* text = node.GetComponent<Text>()) {
    line["text"] = text->GetText();
    // The lines as drawn in the node's rectangle: wider or taller than it means the text spills.
    const TextLayout layout = LayOutText(runtime.Metrics(), *text, node.Size());
    float widest = 0.0F;
    for (const TextLine& drawn : layout.lines) widest = std::max(widest, drawn.width);
    // World width over local width is the node's scale: 100 units shown as 50, at 2 window pixels
    // a unit, gives 1. A node without width counts as unscaled, which avoids dividing by zero.
    const float toWindow = (node.Size().x > 0.0F ? r.width / node.Size().x : 1.0F) * windowScale;
    line["textSize"] = {Tenths(widest * toWindow),
                        Tenths(layout.lineHeight * static_cast<float>(layout.lines.size()) * toWindow)};
  }
  line["rect"] = {Tenths(r.x * windowScale), Tenths(r.y * windowScale), Tenths(r.width * windowScale),
                  Tenths(r.height * windowScale)};
  if (const auto* button = node.GetComponent<Button>()) line["interactable"] = button->IsInteractable();
  if (node.GetComponent<InputField>() != nullptr) line["input"] = true;
  // The replace handler swaps invalid UTF-8 for a replacement character, where the default one
  // would throw and end the dump.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  for (const auto& child : node.Children()) {
    DumpNode(runtime, *child, path.empty() ? child->Name() : path + "/" + child->Name(), windowScale, out);
  }
}

// Indexed by the role's number, so the order must follow the enum's.
constexpr const char* kRoleNames[] = {"text", "heading", "button", "link", "textbox", "image", "list"};

}  // namespace

void DumpAccessibleItems(const AccessibilityMirror& mirror, float windowScale, std::ostream& out) {
  for (const AccessibleItem& item : mirror.Items()) {
    nlohmann::json line;
    line["id"] = item.id;
    line["role"] = kRoleNames[static_cast<int>(item.role)];
    line["name"] = item.name;
    if (!item.value.empty()) line["value"] = item.value;
    const Rect& r = item.rect;
    line["rect"] = {Tenths(r.x * windowScale), Tenths(r.y * windowScale), Tenths(r.width * windowScale),
                    Tenths(r.height * windowScale)};
    if (item.list != 0) line["list"] = item.list;
    if (item.actionable) line["actionable"] = true;
    if (item.disabled) line["disabled"] = true;
    // Left out when the item has no pressed state, written as false when it has one and is not
    // pressed.
    if (item.pressed) line["pressed"] = *item.pressed;
    if (item.live) line["live"] = true;
    if (item.id == mirror.Focused()) line["focused"] = true;
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  }
}

void DumpVisibleNodes(const Runtime& runtime, float windowScale, std::ostream& out) {
  for (const auto& child : runtime.Root().Children()) DumpNode(runtime, *child, child->Name(), windowScale, out);
}

}  // namespace engine::sdl
