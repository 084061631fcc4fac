/*
 * Sizes and places the nodes below a root in two passes over the tree, widths first and then
 * heights, because the height of wrapped text and the row count of a grid depend on a width that
 * is already set. In each pass a node first fits its own size, then its group arranges its
 * children, then the walk goes down into them. Sizes wanted by nodes are calculated from the
 * children upwards and noted on each node under the number of the running pass, so a deep tree is
 * not measured again at every level.
 */
#include "engine/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/node.h"
#include "engine/prefetch.h"
#include "engine/runtime.h"
#include "engine/text_metrics.h"

namespace engine {
namespace {

LayoutSizes ComputeLayoutSizes(const Node& node, int axis);

float AxisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

float PaddingStart(const Padding& p, int axis) { return axis == 0 ? p.left : p.top; }
float PaddingTotal(const Padding& p, int axis) { return axis == 0 ? p.left + p.right : p.top + p.bottom; }

// Where along an axis spare room goes: 0 start, 0.5 centre, 1 end.
float AlignmentFactor(TextAnchor a, int axis) {
  const Vec2 fraction = AnchorFraction(a);
  return axis == 0 ? fraction.x : fraction.y;
}

// Finds the first component of the type that is enabled and not destroyed, so a disabled one does
// not hide a later one that is enabled. The kind check comes first and spares the search on nodes
// without such a component; nullptr when there is none.
template <class T>
const T* EnabledComponent(const Node& node) {
  static_assert(kKindOf<T> != 0, "layout looks components up by their kind");
  if (!node.HasKind(kKindOf<T>)) return nullptr;
  for (const auto& c : node.Components()) {
    const T* typed = Node::As<T>(*c);
    if (typed != nullptr && typed->Enabled() && !typed->IsDestroyed()) return typed;
  }
  return nullptr;
}

template <class T>
T* EnabledComponentMutable(const Node& node) {
  return const_cast<T*>(EnabledComponent<T>(node));
}

// Size calculation and arranging both choose children through this test, so the room a group asks
// for matches the children it places. A disabled LayoutElement has no say here.
bool TakesPartInLayout(const Node& child) {
  if (!child.ActiveSelf() || child.IsDestroyed()) return false;
  const auto* element = EnabledComponent<LayoutElement>(child);
  return element == nullptr || !element->ignoreLayout;
}

// The children a group places, into a buffer the caller keeps (large lists would otherwise allocate
// and free a large block at every call).
void LayoutChildren(const Node& node, std::vector<Node*>& children) {
  children.clear();
  const auto& all = node.Children();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // A group looks at each child and its components only: so far ahead its memory is asked for.
    Node::WarmUpAhead<3>(all, i);
    if (TakesPartInLayout(*all[i])) children.push_back(all[i].get());
  }
}

int LayoutChildCount(const Node& node) {
  int count = 0;
  for (const auto& child : node.Children()) count += TakesPartInLayout(*child) ? 1 : 0;
  return count;
}

// The layout pass running, numbered from 1; 0 outside one (sizes are then computed afresh).
std::uint64_t currentPass = 0;
// Only ever counts up, so notes left by earlier passes never match the current number and need no
// clearing.
std::uint64_t lastPass = 0;

// Numbers a pass over one axis for as long as it runs.
class PassScope {
 public:
  // The number that was current is put back at the end: a pass started inside pass 5 takes a
  // higher number, and the outer one then goes on as 5 with its notes still valid.
  PassScope() : outer_(currentPass) { currentPass = ++lastPass; }
  ~PassScope() { currentPass = outer_; }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  std::uint64_t outer_;
};

bool Controls(const LayoutGroup& group, int axis) { return axis == 0 ? group.childControlWidth : group.childControlHeight; }
bool Expands(const LayoutGroup& group, int axis) { return axis == 0 ? group.childForceExpandWidth : group.childForceExpandHeight; }

// The sizes of a child as its group sees them: its own when the group sizes it, else its rectangle.
LayoutSizes ChildSizes(const LayoutGroup& group, const Node& child, int axis) {
  LayoutSizes s;
  if (Controls(group, axis)) {
    s = GetLayoutSizes(child, axis);
  } else {
    const float size = AxisOf(child.Size(), axis);
    // A child the group does not size counts with its present size as both minimum and preferred,
    // so it is neither squeezed nor, by itself, stretched.
    s = {size, size, 0.0F};
  }
  if (Expands(group, axis)) s.flexible = std::max(s.flexible, 1.0F);
  return s;
}

// Places a child along one axis from the parent's top-left edge, optionally sizing it.
void SetChildAlongAxis(Node& child, int axis, float position, float size, bool setSize) {
  Vec2 anchorMin = child.AnchorMin();
  Vec2 anchorMax = child.AnchorMax();
  Vec2 anchored = child.AnchoredPosition();
  Vec2 sizeDelta = child.SizeDelta();
  if (axis == 0) {
    // Both anchors go to the parent's starting edge on this axis, so that position counts from
    // there and the size delta is the size itself. The other axis keeps its values for its own
    // pass.
    anchorMin.x = anchorMax.x = 0;
    if (setSize) sizeDelta.x = size;
    // The anchored position is that of the pivot, not of the edge: position 10, size 100 and pivot
    // 0.5 give 60.
    anchored.x = position + sizeDelta.x * child.Pivot().x;
  } else {
    anchorMin.y = anchorMax.y = 0;
    if (setSize) sizeDelta.y = size;
    anchored.y = position + sizeDelta.y * child.Pivot().y;
  }
  child.SetAnchors(anchorMin, anchorMax);
  child.SetSizeDelta(sizeDelta);
  child.SetAnchoredPosition(anchored);
}

void LayOutAxis(Node& node, int axis) {
  // Only fitters and groups size or place nodes here: a subtree without either has nothing to do.
  if (!node.ActiveInHierarchy() || !node.MayHaveKindBelow(kContentSizeFitterKind | kLayoutGroupKind)) return;
  // The node's own size must be settled before its group arranges, since Arrange divides up the
  // node's current size.
  if (const auto* fitter = EnabledComponent<ContentSizeFitter>(node)) {
    const auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
    if (mode != ContentSizeFitter::FitMode::Unconstrained) {
      const LayoutSizes sizes = GetLayoutSizes(node, axis);
      node.SetSizeWithCurrentAnchors(axis, mode == ContentSizeFitter::FitMode::MinSize ? sizes.min : sizes.preferred);
    }
  }
  if (auto* group = EnabledComponentMutable<LayoutGroup>(node)) group->Arrange(axis);
  const auto& children = node.Children();
  // Children come last because the group above may just have resized them, and their own groups
  // work from that size.
  for (size_t i = 0; i < children.size(); ++i) {
    PrefetchAhead(children, i);
    LayOutAxis(*children[i], axis);
  }
}

}  // namespace

// Returns what the node wants along the axis (0 width, 1 height), from its note when this pass has
// already calculated it. Within a pass a noted size stands, so whatever it depends on must be
// settled before the first request.
LayoutSizes GetLayoutSizes(const Node& node, int axis) {
  Node::LayoutNote& note = node.Note();
  const auto a = static_cast<size_t>(axis);
  if (currentPass != 0 && note.pass[a] == currentPass) return {note.min[a], note.preferred[a], note.flexible[a]};
  const LayoutSizes sizes = ComputeLayoutSizes(node, axis);
  if (currentPass != 0) {
    note.pass[a] = currentPass;
    note.min[a] = sizes.min;
    note.preferred[a] = sizes.preferred;
    note.flexible[a] = sizes.flexible;
  }
  return sizes;
}

namespace {

LayoutSizes ComputeLayoutSizes(const Node& node, int axis) {
  LayoutSizes sizes;
  // Only the first match supplies the content size: a group wins over text, and text over an
  // image. A node with none of them starts from the default sizes.
  if (const auto* group = EnabledComponent<LayoutGroup>(node)) {
    sizes = group->Calculate(axis);
  } else if (const auto* text = EnabledComponent<Text>(node)) {
    const TextMetrics& metrics = node.GetRuntime().Metrics();
    if (axis == 0) {
      float width = MeasureText(metrics, *text, 0.0F).x;
      if (const auto* element = EnabledComponent<LayoutElement>(node); element != nullptr && element->maxWidth >= 0) {
        width = std::min(width, element->maxWidth);
      }
      sizes.preferred = width;
    } else {
      // Measures the text wrapped at the node's current width, which is final only once the width
      // pass has run.
      sizes.preferred = MeasureTextHeight(metrics, *text, node.Width());
    }
  } else if (const auto* image = EnabledComponent<Image>(node); image != nullptr && image->GetSprite()) {
    sizes.preferred = axis == 0 ? image->GetSprite()->rect.width : image->GetSprite()->rect.height;
  }
  // Explicit values replace the measured ones, and a negative value leaves them alone. The maximum
  // width then caps both: preferred 200 and minimum 180 with a maximum of 150 become 150 and 150.
  if (const auto* element = EnabledComponent<LayoutElement>(node)) {
    const float min = axis == 0 ? element->minWidth : element->minHeight;
    const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
    const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
    if (min >= 0) sizes.min = min;
    if (preferred >= 0) sizes.preferred = preferred;
    if (flexible >= 0) sizes.flexible = flexible;
    if (axis == 0 && element->maxWidth >= 0) {
      sizes.preferred = std::min(sizes.preferred, element->maxWidth);
      sizes.min = std::min(sizes.min, element->maxWidth);
    }
  }
  // Keeps preferred from falling below the minimum, so the step from one to the other in
  // BoxLayoutGroup::Arrange is never negative.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

}  // namespace

void RebuildLayout(Node& root) {
  // The order matters: heights read the widths set in the first pass. Each axis runs under a pass
  // number of its own.
  for (const int axis : {0, 1}) {
    const PassScope pass;
    LayOutAxis(root, axis);
  }
}

void LayoutGroup::OnEnable() { GetRuntime().MarkLayoutDirty(GetNode()); }
void LayoutGroup::OnDisable() { GetRuntime().MarkLayoutDirty(GetNode()); }
void LayoutElement::OnEnable() { GetRuntime().MarkLayoutDirty(GetNode()); }
void LayoutElement::OnDisable() { GetRuntime().MarkLayoutDirty(GetNode()); }
void ContentSizeFitter::OnEnable() { GetRuntime().MarkLayoutDirty(GetNode()); }

// --- Box groups ----------------------------------------------------------------------------------

LayoutSizes BoxLayoutGroup::Calculate(int axis) const {
  LayoutSizes total;
  const float pad = PaddingTotal(padding, axis);
  size_t count = 0;
  for (const auto& child : GetNode().Children()) {
    if (!TakesPartInLayout(*child)) continue;
    ++count;
    const LayoutSizes c = ChildSizes(*this, *child, axis);
    // Along the main axis the children stand one after another, so their sizes add up; across it
    // they share the same room, so the largest counts.
    if (axis == mainAxis_) {
      total.min += c.min;
      total.preferred += c.preferred;
      total.flexible += c.flexible;
    } else {
      total.min = std::max(total.min, c.min);
      total.preferred = std::max(total.preferred, c.preferred);
      total.flexible = std::max(total.flexible, c.flexible);
    }
  }
  // Gaps lie only between children: three children with spacing 10 add 20, a single child adds
  // nothing.
  if (axis == mainAxis_ && count > 1) {
    const float gaps = spacing * static_cast<float>(count - 1);
    total.min += gaps;
    total.preferred += gaps;
  }
  total.min += pad;
  total.preferred += pad;
  return total;
}

void BoxLayoutGroup::Arrange(int axis) {
  Node& node = GetNode();
  // Arranging never nests (sizes are calculated, never arranged, below), so the buffers are shared.
  thread_local std::vector<Node*> children;
  thread_local std::vector<LayoutSizes> sizes;
  LayoutChildren(node, children);
  if (children.empty()) return;
  const float inner = AxisOf(node.Size(), axis) - PaddingTotal(padding, axis);
  const bool control = Controls(*this, axis);

  if (axis != mainAxis_) {
    for (Node* child : children) {
      const LayoutSizes c = ChildSizes(*this, *child, axis);
      // With 200 inside, a child preferring 120 gets 120, or the full 200 if it is flexible. A
      // minimum of 250 still wins and sticks out; centred, it starts 25 before the padding edge.
      const float size = control ? std::max(c.min, c.flexible > 0 ? inner : std::min(inner, c.preferred))
                                 : AxisOf(child->Size(), axis);
      const float position = PaddingStart(padding, axis) + (inner - size) * AlignmentFactor(childAlignment, axis);
      SetChildAlongAxis(*child, axis, position, size, control);
    }
    return;
  }

  sizes.clear();
  LayoutSizes total;
  for (const Node* child : children) {
    sizes.push_back(ChildSizes(*this, *child, axis));
    total.min += sizes.back().min;
    total.preferred += sizes.back().preferred;
    total.flexible += sizes.back().flexible;
  }
  // The list is not empty here, so the unsigned subtraction cannot wrap.
  const float gaps = spacing * static_cast<float>(children.size() - 1);
  const float surplus = inner - total.preferred - gaps;
  float flexibleShare = 0.0F;
  float minToPreferred = 1.0F;
  float start = PaddingStart(padding, axis);
  if (surplus >= 0) {
    if (control && total.flexible > 0) {
      // Spare room is split by flexible weight: with 40 to spare and weights 1 and 3 the share is
      // 10, so the children grow by 10 and 30. Alignment then has nothing left to move.
      flexibleShare = surplus / total.flexible;
    } else {
      start += surplus * AlignmentFactor(childAlignment, axis);
    }
  } else if (control && total.preferred > total.min) {
    // Too little room shrinks all children by the same fraction of the way to their minimum: 100
    // available, minimums of 60 and preferred sizes of 140 in total give 0.5. Below the total
    // minimum it stays 0, and the children run over the end.
    minToPreferred = std::clamp((inner - gaps - total.min) / (total.preferred - total.min), 0.0F, 1.0F);
  }
  float position = start;
  for (size_t i = 0; i < children.size(); ++i) {
    const LayoutSizes& c = sizes[i];
    // At most one of the two factors departs from its neutral value: the share is above 0 only
    // with room to spare, the fraction below 1 only with too little.
    const float size = control ? c.min + (c.preferred - c.min) * minToPreferred + c.flexible * flexibleShare
                               : AxisOf(children[i]->Size(), axis);
    SetChildAlongAxis(*children[i], axis, position, size, control);
    position += size + spacing;
  }
}

// --- Grid ----------------------------------------------------------------------------------------

int GridLayoutGroup::Columns(int childCount) const {
  switch (constraint) {
    case Constraint::FixedColumnCount: return std::max(1, constraintCount);
    case Constraint::FixedRowCount: {
      const int rows = std::max(1, constraintCount);
      // Rounds up so that all children fit in the given rows: 7 children in 3 rows need (7 + 2) /
      // 3 = 3 columns.
      return std::max(1, (childCount + rows - 1) / rows);
    }
    case Constraint::Flexible: break;
  }
  const float inner = GetNode().Width() - PaddingTotal(padding, 0);
  // Adding one gap to the width makes up for the last column, which has none after it: 320 inside
  // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from
  // losing a column that fits exactly, and even a narrow node gets one column.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001F) / (cellSize.x + spacing.x))));
}

LayoutSizes GridLayoutGroup::Calculate(int axis) const {
  const int n = LayoutChildCount(GetNode());
  const float cell = AxisOf(cellSize, axis);
  const float gap = AxisOf(spacing, axis);
  const float pad = PaddingTotal(padding, axis);
  int count = 0;
  if (axis == 0) {
    // A flexible grid cannot count columns from its width here, as this pass may still be about to
    // set it. It prefers a roughly square shape instead: 7 children ask for 3 columns.
    count = constraint == Constraint::Flexible ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))
                                               : Columns(n);
  } else {
    // By the height pass the node's width is set, so the column count is the one Arrange will use,
    // and the rows follow from it.
    const int columns = Columns(n);
    count = (n + columns - 1) / columns;
  }
  // The gap after the last cell is taken off again: 3 cells of 100 with gaps of 10 need 320.
  // Without children only the padding remains.
  const float preferred = pad + (count > 0 ? static_cast<float>(count) * (cell + gap) - gap : 0.0F);
  // A flexible grid can shrink to one column, as its cells then wrap into more rows; in the other
  // cases the minimum is the preferred size.
  const float min = axis == 0 && constraint == Constraint::Flexible ? pad + cell : preferred;
  return {min, preferred, 0.0F};
}

void GridLayoutGroup::Arrange(int axis) {
  Node& node = GetNode();
  thread_local std::vector<Node*> children;
  LayoutChildren(node, children);
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  const int columns = Columns(n);
  const int rows = (n + columns - 1) / columns;
  // Only occupied columns count for the alignment, so 2 children in a grid with room for 5 are
  // centred as a pair.
  const int cellsAlong = axis == 0 ? std::min(columns, n) : rows;
  const float cell = AxisOf(cellSize, axis);
  const float gap = AxisOf(spacing, axis);
  const float used = static_cast<float>(cellsAlong) * (cell + gap) - gap;
  const float inner = AxisOf(node.Size(), axis) - PaddingTotal(padding, axis);
  const float start = PaddingStart(padding, axis) + (inner - used) * AlignmentFactor(childAlignment, axis);
  for (int i = 0; i < n; ++i) {
    // Fills row by row: with 3 columns, the child at index 4 goes to column 1 of row 1, both
    // counted from 0. Each cell also gets its fixed size, whatever the child itself wants.
    const int index = axis == 0 ? i % columns : i / columns;
    SetChildAlongAxis(*children[static_cast<size_t>(i)], axis, start + static_cast<float>(index) * (cell + gap), cell, true);
  }
}

}  // namespace engine
