/*
 * Turns the node tree into a flat list of items for a screen reader, tells the platform's bridge
 * what differs from the previous list, and keeps the focus on it. An update walks the tree once
 * into a temporary look that gathers items and touch-blocking rectangles, drops covered items,
 * sorts the rest into reading order and compares them by node id with the stored ones. The stored
 * items, their index and the weak node references are then replaced together, and the focus
 * follows the top layer. Focus steps, activation and panning first refresh a stale list, then work
 * by id.
 */
#include "engine/accessibility_mirror.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/accessible.h"
#include "engine/event_system.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/widgets.h"

namespace engine {

// One look at the scene: the items with what decides their reachability and order.
struct AccessibilityMirror::Look {
  // The defaulted comparison goes by member order, so layer outweighs sequence and sequence
  // outweighs pre: {1, 5, 90} draws below {2, 1, 3}. Reordering the members would change what
  // covers what.
  struct DrawKey {
    int layer = 0;     // the canvas's sort order
    int sequence = 0;  // which canvas, in tree order (equal orders draw in tree order)
    int pre = 0;       // the node's place in the tree walk
    auto operator<=>(const DrawKey&) const = default;
  };
  struct Found {
    AccessibleItem item;
    Node* node = nullptr;
    DrawKey key;
    int end = 0;            // the walk's place after the node's subtree
    bool labelled = false;  // its name is its label, not its texts
    std::string pattern;    // a label whose "{0}" the texts fill
    Rect place;             // where it reads: a row out of view at its list's edge
    Vec2 probe;             // the point whose cover hides it
  };
  struct Blocker {
    Rect rect;
    DrawKey key;
  };
  // What a node inherits from its ancestors. Walk takes it by value, so a change made at a node
  // reaches its subtree but not its siblings.
  struct Context {
    int layer = 0;
    int sequence = 0;
    float alpha = 1.0F;
    bool blocks = true;
    std::optional<Rect> clip;
    std::uint64_t list = 0;
    // Inside a list: its view, and the reach around it whose rows are mirrored out of view.
    std::optional<Rect> view;
    std::optional<Rect> reach;
    // An index into found, not a pointer, because found may reallocate while the subtree is
    // walked; -1 means no owner.
    int owner = -1;       // the button or field whose name the texts below make
    bool silent = false;  // hidden or faded: takes touches, says nothing
  };

  const AccessibilityMirror* mirror = nullptr;
  std::vector<Found> found;
  std::vector<Blocker> blockers;
  int pre = 0;
  int sequences = 0;
  Vec2 screen;

  void Walk(Node& node, Context context);
  void Add(Node& node, const Context& context, AccessibleItem item, bool labelled, Rect rect);
  void AppendText(int owner, const std::string& text);
  // The Accessible's label, from its key when it has no text.
  [[nodiscard]] std::string LabelOf(const Accessible* a) const;
  // A text to say: its spoken form when it has one.
  [[nodiscard]] std::string Spoken(const Text& text) const;
  [[nodiscard]] bool Covered(const Found& f) const;
  // The reachable items in reading order.
  [[nodiscard]] std::vector<Found> Ordered() const;
};

namespace {

// More than half a unit in both directions, so a sliver left over from clipping does not count as
// visible.
bool Shows(const Rect& rect) { return rect.width > 0.5F && rect.height > 0.5F; }

// A disabled Accessible counts as none, so its label, role and hidden flag have no effect.
const Accessible* AccessibleOf(const Node& node) {
  if (!node.HasKind(kAccessibleKind)) return nullptr;
  const auto* a = node.GetComponent<Accessible>();
  return a != nullptr && a->Enabled() ? a : nullptr;
}

}  // namespace

// The first source that is set wins: fixed label, describe callback, then key. A describe callback
// that returns nothing ends the search, so the key is not tried. Without a translator the key
// itself is the label.
std::string AccessibilityMirror::Look::LabelOf(const Accessible* a) const {
  if (a == nullptr) return {};
  if (!a->label.empty()) return a->label;
  if (a->describe) return a->describe();
  if (a->labelKey.empty()) return {};
  return mirror->translate ? mirror->translate(a->labelKey) : a->labelKey;
}

std::string AccessibilityMirror::Look::Spoken(const Text& text) const {
  std::string label = LabelOf(AccessibleOf(text.GetNode()));
  return label.empty() ? text.GetText() : label;
}

void AccessibilityMirror::Look::Add(Node& node, const Context& context, AccessibleItem item, bool labelled, Rect rect) {
  item.id = node.Id();
  item.rect = rect;
  // A list item carries 0 even inside another list; its rows refer to it by its id.
  item.list = item.role == AccessibleRole::List ? 0 : context.list;
  Rect place = rect;
  Vec2 probe = rect.Center();
  if (item.offscreen && context.view) {
    // Read at the list's edge it is beyond, in the list's order; hidden by what covers that edge.
    const Rect& view = *context.view;
    // The zero height keeps such a row from sharing a line in Ordered, and the stable sort leaves
    // rows stacked at the same edge in tree order. With a view from y 100 to 300, a row at 40
    // reads at 100 and one at 350 reads at 300.
    place = {rect.x, rect.y < view.y ? view.y : view.y + view.height, rect.width, 0.0F};
    probe = {std::clamp(probe.x, view.x, view.x + view.width), std::clamp(probe.y, view.y, view.y + view.height)};
  }
  found.push_back({std::move(item), &node, {context.layer, context.sequence, pre}, 0, labelled, {}, place, probe});
}

// Joins texts in walk order, so a button over "Harbour" and "Open" is named "Harbour, Open". An
// owner with a label of its own ignores them.
void AccessibilityMirror::Look::AppendText(int owner, const std::string& text) {
  Found& f = found[static_cast<std::size_t>(owner)];
  if (f.labelled || text.empty()) return;
  std::string& name = f.item.name;
  if (!name.empty()) name += ", ";
  name += text;
}

// Visits the tree in pre-order: it updates the inherited context, works out the visible rectangle,
// records blockers, adds at most one item for the node and then walks the children. The item's
// name is finished after the children, since their texts may belong to it.
void AccessibilityMirror::Look::Walk(Node& node, Context context) {
  if (!node.ActiveInHierarchy()) return;
  ++pre;
  const Accessible* a = AccessibleOf(node);
  // Silence passes to the whole subtree, but the walk goes on because hidden nodes can still block
  // touches.
  if (a != nullptr && a->hidden) context.silent = true;
  if (node.HasKind(kCanvasKind)) {
    if (const auto* canvas = node.GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
      context.layer = canvas->SortOrder();
      // Every enabled canvas gets its own number, also a nested one, so Covered can tell canvases
      // of equal sort order apart. Nodes outside a canvas keep 0.
      context.sequence = ++sequences;
    }
  }
  if (node.HasKind(kCanvasGroupKind)) {
    for (const auto& c : node.Components()) {
      const auto* group = Node::As<const CanvasGroup>(*c);
      if (group == nullptr || !group->Enabled() || group->IsDestroyed()) continue;
      if (group->ignoreParentGroups) {
        context.alpha = 1.0F;
        context.blocks = true;
      }
      // Opacity multiplies down the tree: a group of 0.5 inside one of 0.5 gives 0.25. Only a
      // product of zero silences the subtree.
      context.alpha *= group->alpha;
      context.blocks = context.blocks && group->blocksRaycasts;
    }
  }
  if (context.alpha <= 0.0F) context.silent = true;
  if (node.HasKind(kRectMaskKind)) {
    if (const auto* mask = node.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
      const Rect r = node.WorldRect();
      // Nested masks narrow each other, so a node shows only where all the masks above it overlap.
      context.clip = context.clip ? context.clip->Intersect(r) : r;
    }
  }
  Rect rect = node.WorldRect().Intersect({0.0F, 0.0F, screen.x, screen.y});
  if (context.clip) rect = rect.Intersect(*context.clip);
  const bool shows = Shows(rect);
  // A list's rows out of its view are read within a view's height of it; the rest are not walked,
  // so a long list costs what is near its view.
  bool offscreen = false;
  if (!shows && context.reach) {
    const Rect near = node.WorldRect().Intersect(*context.reach);
    // Leaves the subtree out as well, so a row beyond the reach adds neither items nor texts.
    if (!Shows(near)) return;
    rect = near;
    offscreen = true;
  }

  const Text* text = nullptr;
  if (node.HasKind(kGraphicKind)) {
    for (const auto& c : node.Components()) {
      const auto* g = Node::As<Graphic>(*c);
      if (g == nullptr || !g->IsActiveAndEnabled()) continue;
      // Recorded whether or not the node is silent: an unseen overlay that still takes touches
      // hides what lies under it. Rows out of view do not block.
      if (g->raycastTarget && context.blocks && shows)
        blockers.push_back({rect, {context.layer, context.sequence, pre}});
      if (const auto* t = Node::As<const Text>(*c); t != nullptr && t->GetColor().a > 0.0F) text = t;
    }
  }

  // The place the node's own item will take if one is added; children come after it, so the index
  // stays right for the rest of the walk.
  const int index = static_cast<int>(found.size());
  const bool speaks = (shows || offscreen) && !context.silent;
  const auto* button = node.HasKind(kButtonKind) ? node.GetComponent<Button>() : nullptr;
  const auto* field = node.GetComponent<InputField>();
  AccessibleItem item;
  item.offscreen = offscreen;
  item.name = LabelOf(a);
  std::string pattern;
  // Taking the pattern out leaves the name empty, so the node counts as unlabelled and a button
  // gathers its texts to fill the gap.
  if (item.name.find("{0}") != std::string::npos) pattern = std::exchange(item.name, {});
  const bool labelled = !item.name.empty();
  if (a != nullptr) {
    item.pressed = a->pressed;
    item.live = a->live;
  }
  // Tested before the button, so a node with both components is a text box.
  if (speaks && field != nullptr && field->IsActiveAndEnabled()) {
    item.role = AccessibleRole::TextBox;
    item.actionable = true;
    item.disabled = !field->interactable;
    item.value = field->GetText();
    if (!labelled && field->placeholder != nullptr) item.name = field->placeholder->GetText();
    // Passed as labelled so that the texts below, such as the placeholder, are not added to the
    // name; what was typed is already in value.
    Add(node, context, std::move(item), true, rect);
    context.owner = index;
  } else if (speaks && button != nullptr && button->Enabled()) {
    item.role = a != nullptr && a->role ? *a->role : AccessibleRole::Button;
    item.actionable = true;
    item.disabled = !button->IsInteractable();
    Add(node, context, std::move(item), labelled, rect);
    found.back().pattern = std::move(pattern);
    context.owner = index;
    // The button's own text goes in before those of its children, which are appended during the
    // walk below.
    if (text != nullptr) AppendText(index, Spoken(*text));
  } else if (speaks && a != nullptr && a->role == AccessibleRole::List) {
    item.role = AccessibleRole::List;
    Add(node, context, std::move(item), true, rect);
    context.list = node.Id();
    // The clip must already be known here, from a mask on the list's node or above it. Without one
    // there is no reach, and rows that do not show get no items.
    if (context.clip) {
      const Rect& view = *context.clip;
      context.view = view;
      // One view height above and one below: a view at y 100 of height 200 gives a reach from -100
      // to 500.
      context.reach = Rect{view.x, view.y - view.height, view.width, view.height * 3.0F};
    }
  } else if (speaks && text != nullptr && context.owner >= 0) {
    // The text becomes part of its owner's name instead of an item of its own, so a button is read
    // once as a whole.
    AppendText(context.owner, Spoken(*text));
  } else if (speaks && ((text != nullptr && !Spoken(*text).empty()) || labelled)) {
    item.role = a != nullptr && a->role ? *a->role : (text != nullptr ? AccessibleRole::Text : AccessibleRole::Image);
    // Without a label the branch's condition guarantees a text, so the pointer is not null here.
    if (!labelled) item.name = text->GetText();
    Add(node, context, std::move(item), true, rect);
  }

  const bool added = index < static_cast<int>(found.size());
  for (const auto& child : node.Children()) Walk(*child, context);
  if (added) {
    // Looked up only after the children were walked, since their additions may have moved the
    // vector's elements.
    Found& f = found[static_cast<std::size_t>(index)];
    // pre now holds the last number given out in the subtree, so the subtree is the half-open
    // range from key.pre to end.
    f.end = pre + 1;
    if (const std::size_t at = f.pattern.find("{0}"); at != std::string::npos) {
      // Nothing to fill it with: the action alone ("Call").
      f.item.name = f.item.name.empty() ? f.pattern.erase(at, 3) : f.pattern.replace(at, 3, f.item.name);
      while (!f.item.name.empty() && f.item.name.back() == ' ') f.item.name.pop_back();
    }
    // A button that shows only a picture still needs a name to be told apart.
    if (f.item.name.empty() && f.item.actionable) f.item.name = node.Name();
  }
}

// An item is covered when a blocker from another canvas, drawn later and outside the item's own
// subtree, contains its probe point. Blockers of the same canvas never count.
bool AccessibilityMirror::Look::Covered(const Found& f) const {
  const Vec2 centre = f.probe;
  return std::any_of(blockers.begin(), blockers.end(), [&](const Blocker& b) {
    // Only a layer above hides: pointers crowded on one map all stay reachable to a screen
    // reader, which does not aim as a finger does.
    const bool own = b.key.pre >= f.key.pre && b.key.pre < f.end;
    return b.key.sequence != f.key.sequence && b.key > f.key && !own && b.rect.Contains(centre);
  });
}

std::vector<AccessibilityMirror::Look::Found> AccessibilityMirror::Look::Ordered() const {
  std::vector<Found> kept;
  for (const Found& f : found) {
    // Lists skip the cover test here; whether a list stays depends on its rows, checked at the
    // end.
    if (f.item.role == AccessibleRole::List || !Covered(f)) kept.push_back(f);
  }
  // The top layer first; inside a layer, top to bottom.
  std::stable_sort(kept.begin(), kept.end(), [](const Found& a, const Found& b) {
    // Layers sort downwards, so a dialog on layer 10 reads before the screen on layer 0. Ties in
    // height keep the walk's order because the sort is stable.
    if (a.key.layer != b.key.layer) return a.key.layer > b.key.layer;
    return a.place.y < b.place.y;
  });
  // Lines: items of a like height that reach past each other's middles share a line, which reads
  // left to right; a backdrop (the map) or a list stands alone.
  const auto sameLine = [](const Found& a, const Found& b) {
    const Rect& r = a.place;
    const Rect& o = b.place;
    // Heights may differ up to threefold: 40 and 100 are alike (120 >= 100), 30 and 100 are not
    // (90 < 100).
    const bool alike = std::min(r.height, o.height) * 3.0F >= std::max(r.height, o.height);
    // Each item must start above the other's middle. With both 40 high and one at y 100, the other
    // shares the line at y 115 but not at y 125.
    return a.key.layer == b.key.layer && alike && o.y < r.y + r.height / 2 && r.y < o.y + o.height / 2 &&
           a.item.role != AccessibleRole::List && b.item.role != AccessibleRole::List;
  };
  std::vector<Found> ordered;
  ordered.reserve(kept.size());
  std::vector<bool> placed(kept.size(), false);
  for (std::size_t start = 0; start < kept.size(); ++start) {
    if (placed[start]) continue;
    std::vector<std::size_t> line{start};
    // Stopping early is enough because kept is sorted by y within a layer; items of a lower layer
    // that slip into the range are refused by sameLine. Each candidate is compared with the line's
    // first item, not with its neighbours.
    for (std::size_t i = start + 1; i < kept.size() && kept[i].place.y < kept[start].place.y + kept[start].place.height;
         ++i) {
      if (!placed[i] && sameLine(kept[start], kept[i])) line.push_back(i);
    }
    std::stable_sort(line.begin(), line.end(),
                     [&](std::size_t a, std::size_t b) { return kept[a].place.x < kept[b].place.x; });
    for (const std::size_t i : line) {
      placed[i] = true;
      ordered.push_back(kept[i]);
    }
  }
  // A list whose rows are all hidden says nothing.
  std::erase_if(ordered, [&](const Found& f) {
    return f.item.role == AccessibleRole::List &&
           std::none_of(ordered.begin(), ordered.end(), [&](const Found& row) { return row.item.list == f.item.id; });
  });
  return ordered;
}

// With a bridge the update runs at once, so the platform's tree keeps up; without one the work
// waits until EnsureCurrent needs the list.
void AccessibilityMirror::SceneChanged() {
  stale_ = true;
  if (runtime_.GetPlatform().accessibility != nullptr) Update();
}

void AccessibilityMirror::EnsureCurrent() {
  if (stale_) Update();
}

// Find, items_ and nodes_ still describe the previous look until the three are replaced below, so
// all comparing has to happen before that.
AccessibleChanges AccessibilityMirror::Update() {
  stale_ = false;
  Look look;
  look.mirror = this;
  look.screen = runtime_.ScreenSize();
  look.Walk(runtime_.Root(), {});
  const std::vector<Look::Found> ordered = look.Ordered();

  AccessibleChanges changes;
  std::unordered_map<std::uint64_t, std::size_t> index;
  std::vector<AccessibleItem> items;
  std::unordered_map<std::uint64_t, WeakRef<Node>> nodes;
  items.reserve(ordered.size());
  bool sameOrder = ordered.size() == items_.size();
  std::vector<std::string> announcements;
  for (const Look::Found& f : ordered) {
    const AccessibleItem& item = f.item;
    // The index is in range because sameOrder starts as false when the sizes differ.
    if (sameOrder && items_[items.size()].id != item.id) sameOrder = false;
    const AccessibleItem* before = Find(item.id);
    if (before == nullptr) {
      changes.added.push_back(item);
    } else if (*before != item) {
      changes.changed.push_back(item);
    }
    // A live item speaks when it first appears and when its name changes, not when it merely moves
    // or changes state.
    if (item.live && (before == nullptr || before->name != item.name)) announcements.push_back(item.name);
    index.emplace(item.id, items.size());
    const auto kept = nodes_.find(item.id);
    nodes.emplace(item.id, kept != nodes_.end() ? kept->second : f.node->Ref());
    items.push_back(item);
  }
  for (const AccessibleItem& item : items_) {
    if (index.count(item.id) == 0) changes.removed.push_back(item.id);
  }
  if (!sameOrder) {
    // An order change sends the complete list of ids, not just the ones that moved.
    for (const AccessibleItem& item : items) changes.order.push_back(item.id);
  }
  items_ = std::move(items);
  index_ = std::move(index);
  nodes_ = std::move(nodes);

  IAccessibilityBridge* bridge = runtime_.GetPlatform().accessibility;
  // The changes go out before the announcements and before any focus move, so the bridge already
  // knows a new item when it is told to focus it.
  if (bridge != nullptr && !changes.Empty()) bridge->Apply(changes);
  if (bridge != nullptr) {
    for (const std::string& text : announcements) bridge->Announce(text);
  }
  std::vector<int> layers;
  layers.reserve(ordered.size());
  // Built from the same sequence as items_, since FollowLayers pairs the two by index.
  for (const Look::Found& f : ordered) layers.push_back(f.key.layer);
  FollowLayers(layers);
  return changes;
}

// Moves a focus in use into a layer that opens on top and back when it closes. For example, focus
// on item 12 in layer 0 is stored when layer 10 appears, and restored when the top layer is 0
// again.
void AccessibilityMirror::FollowLayers(const std::vector<int>& layers) {
  int top = 0;
  bool any = false;
  std::uint64_t first = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const AccessibleItem& item = items_[i];
    // Live items are left out, so a passing message on a high layer does not pull the focus away.
    if (item.live) continue;
    const int layer = layers[i];
    if (!any || layer > top) {
      top = layer;
      first = 0;
    }
    any = true;
    // items_ is in reading order, so this is the first item of the top layer that takes a tap.
    if (layer == top && first == 0 && item.actionable) first = item.id;
  }
  const bool wasLooked = looked_;
  const int before = topLayer_;
  looked_ = true;
  topLayer_ = top;
  // Only a focus in use follows: a finger user's screen gains no ring.
  if (!wasLooked || focused_ == 0 || top == before) {
    // On an unchanged layer the focus moves only when its item has vanished and there is another
    // to take it.
    if (focused_ != 0 && Find(focused_) == nullptr && first != 0) MoveFocus(first);
    return;
  }
  if (top > before) {
    // focused_ is not 0 here, as the test above returned for that case.
    returnFocus_.push_back(focused_);
    if (first != 0) MoveFocus(first);
    return;
  }
  std::uint64_t back = 0;
  if (!returnFocus_.empty()) {
    back = returnFocus_.back();
    // One entry is taken for each drop of the top layer, however many layers closed in that
    // update.
    returnFocus_.pop_back();
  }
  // The stored item may have gone in the meantime, in which case the first item takes over; if
  // that is 0 too, the focus is cleared.
  MoveFocus(Find(back) != nullptr ? back : first);
}

// The pointer goes into items_ and is valid only until the next Update replaces that vector.
const AccessibleItem* AccessibilityMirror::Find(std::uint64_t id) const {
  const auto it = index_.find(id);
  return it == index_.end() ? nullptr : &items_[it->second];
}

// Only weak references are held, so callers must check for null even for an id that is in the
// list.
Node* AccessibilityMirror::NodeOf(std::uint64_t id) const {
  const auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : it->second.Get();
}

const Node* AccessibilityMirror::RingNode() const {
  if (!ringShown_ || focused_ == 0) return nullptr;
  const Node* node = NodeOf(focused_);
  return node != nullptr && node->ActiveInHierarchy() ? node : nullptr;
}

// Records a focus without passing it to the bridge, unlike MoveFocus. An id that is not in the
// list clears the focus and the ring.
void AccessibilityMirror::SetFocus(std::uint64_t id) {
  EnsureCurrent();
  const AccessibleItem* item = Find(id);
  focused_ = item != nullptr ? id : 0;
  ringShown_ = focused_ != 0;
  BringIntoView(focused_);
  // Leaving a text box for another item ends the typing, as a tap elsewhere does.
  if (item != nullptr && item->role != AccessibleRole::TextBox) runtime_.Events().SetFocused(nullptr);
}

// Leaves ringShown_ alone, so callers that want the ring set it themselves.
void AccessibilityMirror::MoveFocus(std::uint64_t id) {
  focused_ = id;
  BringIntoView(id);
  if (IAccessibilityBridge* bridge = runtime_.GetPlatform().accessibility) bridge->Focus(id);
}

void AccessibilityMirror::BringIntoView(std::uint64_t id) {
  const Node* node = NodeOf(id);
  if (node == nullptr) return;
  // Goes on past the first scroll view, so nested ones each bring their part into view. The
  // rectangle is read again at each level because an inner pan may have moved the node.
  for (const Node* n = node->Parent(); n != nullptr; n = n->Parent()) {
    auto* scroll = n->GetComponent<ScrollView>();
    if (scroll == nullptr || !scroll->IsActiveAndEnabled()) continue;
    const Rect view = (scroll->viewport != nullptr ? *scroll->viewport : *n).WorldRect();
    const Rect rect = node->WorldRect();
    // Along each axis: the near edge into view, the top (left) one when it is larger than the view.
    const auto along = [](float start, float size, float viewStart, float viewSize) {
      if (start < viewStart) return viewStart - start;
      const float beyond = start + size - (viewStart + viewSize);
      // In a view from 0 to 300, a row at 280 of size 50 gives -30. One at 50 of size 400
      // overshoots by 150 but moves only -50, so its start stays in view.
      return beyond > 0.0F ? -std::min(beyond, start - viewStart) : 0.0F;
    };
    scroll->OnPan({along(rect.x, rect.width, view.x, view.width), along(rect.y, rect.height, view.y, view.height)});
  }
}

void AccessibilityMirror::FocusStep(int direction) {
  EnsureCurrent();
  std::vector<std::uint64_t> stops;
  for (const AccessibleItem& item : items_) {
    if (item.actionable) stops.push_back(item.id);
  }
  if (stops.empty()) return;
  const auto at = std::find(stops.begin(), stops.end(), focused_);
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  std::ptrdiff_t next = 0;
  if (at == stops.end()) {
    next = direction > 0 ? 0 : count - 1;
  } else {
    // Adding count keeps the remainder from going negative: with three stops, stepping back from
    // the first gives (0 - 1 + 3) % 3 = 2, the last. This relies on direction being 1 or -1.
    next = ((at - stops.begin()) + direction + count) % count;
  }
  ringShown_ = true;
  MoveFocus(stops[static_cast<std::size_t>(next)]);
}

// Finds a point where a real tap would reach this node, by casting at each candidate and checking
// who receives it. Returns nothing when every candidate lands elsewhere.
std::optional<Vec2> AccessibilityMirror::TapPoint(const Node& node) const {
  const Rect r = node.WorldRect().Intersect({0.0F, 0.0F, runtime_.ScreenSize().x, runtime_.ScreenSize().y});
  const auto* field = node.GetComponent<InputField>();
  // The middle first, then the rest of a 3 x 3 grid: a row's middle may hold a button of its own.
  constexpr float kAt[] = {0.5F, 0.2F, 0.8F};
  for (const float fy : kAt) {
    for (const float fx : kAt) {
      const Vec2 point{r.x + r.width * fx, r.y + r.height * fy};
      const Graphic* hit = runtime_.Events().Raycast(point);
      if (hit == nullptr) continue;
      // A field accepts a hit on itself or on a descendant; otherwise the button that the hit
      // resolves to must be this node's.
      if (field != nullptr ? hit->GetNode().IsDescendantOf(node) || &hit->GetNode() == &node
                           : FindButtonFor(hit->GetNode()) == node.GetComponent<Button>()) {
        return point;
      }
    }
  }
  return std::nullopt;
}

// Sends a pointer press and release at the item, so it takes the same path as a touch. True means
// the tap was sent, not that something reacted; disabled items are not turned away here.
bool AccessibilityMirror::Activate(std::uint64_t id) {
  EnsureCurrent();
  const AccessibleItem* item = Find(id);
  const Node* node = NodeOf(id);
  if (item == nullptr || node == nullptr || !item->actionable) return false;
  const std::optional<Vec2> point = TapPoint(*node);
  if (!point) return false;
  runtime_.Input().PointerDown(kPointer, *point);
  runtime_.Input().PointerUp(kPointer, *point);
  return true;
}

// Acts at the centre of the focused node, or of the screen when there is none, so arrows move the
// content around the focus.
void AccessibilityMirror::Pan(NavigationKey key) {
  EnsureCurrent();
  const Node* focus = NodeOf(focused_);
  const Vec2 screen = runtime_.ScreenSize();
  const Vec2 at = focus != nullptr ? focus->WorldRect().Center() : screen * 0.5F;
  const Graphic* hit = runtime_.Events().Raycast(at);
  if (hit == nullptr) return;
  // An eighth of the screen a press; the content moves the other way from the arrow.
  const float step = screen.x / 8.0F;
  // Climbs from the hit graphic until a handler reports that it used the movement; one that cannot
  // move further that way can thus pass it to a handler above.
  for (const Node* n = &hit->GetNode(); n != nullptr; n = n->Parent()) {
    auto* handler = n->GetComponent<DragHandler>();
    if (handler == nullptr || !handler->IsActiveAndEnabled()) continue;
    bool used = false;
    switch (key) {
      case NavigationKey::Left:
        used = handler->OnPan({step, 0.0F});
        break;
      case NavigationKey::Right:
        used = handler->OnPan({-step, 0.0F});
        break;
      case NavigationKey::Up:
        used = handler->OnPan({0.0F, step});
        break;
      case NavigationKey::Down:
        used = handler->OnPan({0.0F, -step});
        break;
      case NavigationKey::ZoomIn:
        used = handler->OnScroll(at, kWheelAxisPerNotch);
        break;
      case NavigationKey::ZoomOut:
        used = handler->OnScroll(at, -kWheelAxisPerNotch);
        break;
      default:
        break;
    }
    if (used) return;
  }
}

void AccessibilityMirror::HandleKeys(const InputFrame& input) {
  for (const Touch& touch : input.touches) {
    // Taps sent by Activate use kPointer and must not hide the ring; any other touch that begins
    // does.
    if (touch.phase == TouchPhase::Began && touch.id != kPointer) ringShown_ = false;
  }
  // Read once for all keys of the frame: a key that follows Next in the same frame still counts as
  // typed, even though Next has released the field.
  const bool typing = runtime_.Events().Focused() != nullptr;
  for (const NavigationKey key : input.keys) {
    switch (key) {
      case NavigationKey::Next:
      case NavigationKey::Previous:
        runtime_.Events().SetFocused(nullptr);
        FocusStep(key == NavigationKey::Next ? 1 : -1);
        break;
      case NavigationKey::Activate:
        if (!typing && focused_ != 0) {
          ringShown_ = true;
          Activate(focused_);
        }
        break;
      default:
        if (!typing) Pan(key);
        break;
    }
  }
}

}  // namespace engine
