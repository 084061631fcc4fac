#include "engine/node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/component.h"
#include "engine/prefetch.h"
#include "engine/runtime.h"

namespace engine {

Node::Node(Runtime& runtime, std::string name)
    : runtime_(&runtime),
      children_(SceneAllocator<std::unique_ptr<Node>>(runtime.memory_)),
      components_(SceneAllocator<std::unique_ptr<Component>>(runtime.memory_)),
      name_(std::move(name)),
      id_(++runtime.nodeIds_) {}

Node::~Node() {
  if (layoutSlot_ >= 0) runtime_->layoutRoots_[static_cast<size_t>(layoutSlot_)] = nullptr;
  // Children go first, so a component's destructor never sees a half-freed subtree.
  for (size_t i = 0; i < children_.size(); ++i) {
    PrefetchAhead(children_, i);
    children_[i].reset();
  }
  children_.clear();
  for (size_t i = 0; i < components_.size(); ++i) {
    PrefetchAhead(components_, i);
    if (auto* b = As<Behaviour>(*components_[i])) runtime_->Unregister(*b);
  }
}

std::unique_ptr<Node> Node::Create(Runtime& runtime, std::string name) {
  SceneMemory& memory = runtime.memory_;
  void* block = memory.Allocate(sizeof(Node));
  try {
    // Placement new does not give the block back when the constructor throws, hence the catch
    // below.
    return std::unique_ptr<Node>(::new (block) Node(runtime, std::move(name)));
  } catch (...) {
    memory.Free(block, sizeof(Node));
    throw;
  }
}

// A destroying delete runs before the destructor, so the node can still be asked for its memory;
// once ~Node has run, that pointer may no longer be read.
void Node::operator delete(Node* node, std::destroying_delete_t) {
  SceneMemory& memory = node->Memory();
  node->~Node();
  memory.Free(node, sizeof(Node));
}

SceneMemory& Node::Memory() const { return runtime_->memory_; }

namespace {

constexpr std::size_t kLine = 64;

// The first lines of an object: what walks read of nodes and components.
void PrefetchObject(const void* object, std::size_t bytes) {
  const auto* at = static_cast<const char*>(object);
  for (std::size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(at + offset);
}

}  // namespace

void Node::WarmUp(int level) const {
  if (level <= 0) {
    // Up to the name: what marking and freeing read (the fields' order in node.h).
    PrefetchObject(this, 3 * kLine);
  } else if (level == 1) {
    if (!children_.empty()) __builtin_prefetch(children_.data());
    if (!components_.empty()) __builtin_prefetch(components_.data());
  } else {
    if (level == 2) {
      // Only the component itself knows its size: its first lines, which hold the base's fields.
      constexpr std::size_t kComponentBytes = 3 * kLine;
      for (const auto& component : components_) PrefetchObject(component.get(), kComponentBytes);
    }
    for (const auto& child : children_) child->WarmUp(level - 2);
  }
}

void Node::MarkWithoutFrameHooks(Behaviour& behaviour) {
  behaviour.started_ = true;
  behaviour.updates_ = false;
}

void Node::MarkWithoutDestroyHook(Behaviour& behaviour) { behaviour.destroyHook_ = false; }

Node& Node::AddChild(std::unique_ptr<Node> child, int index) {
  if (!child) throw std::invalid_argument("AddChild of an empty node");
  Node& ref = *child;
  child->parent_ = this;
  if (index < 0 || index >= ChildCount()) {
    children_.push_back(std::move(child));
  } else {
    children_.insert(children_.begin() + index, std::move(child));
  }
  MarkLayoutDirty();
  // In the subtree this node's change is laid out with, if it is in one.
  ref.layoutNumber_ = layoutNumber_;
  ForgetBounds();
  ref.ForgetResized();
  NoteKindsBelow(ref.subtreeKinds_);
  ref.UpdateActiveInHierarchy();
  return ref;
}

Node& Node::CreateChild(std::string name) { return AddChild(Create(*runtime_, std::move(name))); }

std::unique_ptr<Node> Node::DetachChild(Node& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->layoutNumber_ = 0;
  owned->ForgetResized();
  MarkLayoutDirty();
  ForgetBounds();
  return owned;
}

void Node::DetachFreedChildren(std::vector<std::unique_ptr<Node>>& out) {
  // In place, keeping the order: no buffer of the size of a long list.
  auto kept = children_.begin();
  for (auto& child : children_) {
    if (child->freeing_) {
      child->parent_ = nullptr;
      out.push_back(std::move(child));
    } else {
      if (&*kept != &child) *kept = std::move(child);
      ++kept;
    }
  }
  if (kept == children_.end()) return;
  children_.erase(kept, children_.end());
  MarkLayoutDirty();
  ForgetBounds();
}

bool Node::HasDestroyedAncestor() const {
  for (const Node* n = parent_; n != nullptr; n = n->parent_) {
    if (n->destroyed_) return true;
  }
  return false;
}

void Node::SetParent(Node& parent, int index) {
  // With the same parent and an explicit index the node goes through the detach below, so that
  // index counts the siblings without it.
  if (&parent == parent_ && index < 0) {
    SetAsLastSibling();
    return;
  }
  if (parent_ == nullptr) throw std::logic_error("SetParent of a node without a parent: use AddChild");
  // Both checks come before the detach, so a refused move leaves the tree as it was.
  if (&parent == this || parent.IsDescendantOf(*this)) throw std::logic_error("SetParent would make a cycle");
  std::unique_ptr<Node> self = parent_->DetachChild(*this);
  parent.AddChild(std::move(self), index);
}

int Node::SiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  const int from = SiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  // The target counts positions after the removal, so the node ends exactly there: moving A from 0
  // to 2 in A, B, C, D leaves B, C, D, and inserting at 2 gives B, C, A, D.
  std::unique_ptr<Node> self = std::move(siblings[static_cast<size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
  MarkLayoutDirty();
}

void Node::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(parent_->ChildCount() - 1);
}

// Each part of a path before the last names a direct child, while the last part is searched for at
// any depth below: "a/b" finds b anywhere under the child a. When several children share the first
// name they are tried in order. A plain name prefers direct children, then goes depth first, and
// skips destroyed nodes.
Node* Node::Find(const std::string& nameOrPath) const {
  if (const auto slash = nameOrPath.find('/'); slash != std::string::npos) {
    const std::string head = nameOrPath.substr(0, slash);
    for (const auto& child : children_) {
      if (child->name_ == head) {
        if (Node* found = child->Find(nameOrPath.substr(slash + 1)); found != nullptr) return found;
      }
    }
    return nullptr;
  }
  for (const auto& child : children_) {
    if (child->name_ == nameOrPath && !child->destroyed_) return child.get();
  }
  for (const auto& child : children_) {
    if (Node* found = child->Find(nameOrPath)) return found;
  }
  return nullptr;
}

bool Node::IsDescendantOf(const Node& ancestor) const {
  for (const Node* n = parent_; n != nullptr; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  MarkLayoutDirty();
  UpdateActiveInHierarchy();
}

void Node::UpdateActiveInHierarchy() {
  // A node without children (most of those added one by one) needs no list of changes.
  if (children_.empty()) {
    // The scene root has no parent and counts as having an active one; any other node without a
    // parent is inactive.
    const bool parentActive = isSceneRoot_ || (parent_ != nullptr && parent_->activeInHierarchy_);
    const bool now = !destroyed_ && activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Goes by index because a hook may add components and move the list's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
      if (auto* b = As<Behaviour>(*components_[i])) b->RefreshActivation();
    }
    return;
  }
  ChangeActivity([this](std::vector<Node*>& changed) { CollectActivityChanges(changed); });
}

template <class Collect>
void Node::ChangeActivity(const Collect& collect) {
  // The whole subtree takes its new state first and only then are the hooks told, parents first,
  // so a screen's enable hook already finds its children active (and may start their routines).
  // The list is the run time's: a hook that changes activity again adds its own part after this
  // one and takes it off when done, so this part is read by index.
  std::vector<Node*>& changed = runtime_->activityChanges_;
  const size_t first = changed.size();
  // Cuts the shared list back even when a hook throws. If this call holds entries 0 to 4, a nested
  // one appends from 5 and trims back to 5 before this loop goes on.
  struct Trim {
    std::vector<Node*>& list;
    size_t size;
    ~Trim() { list.resize(size); }
  } trim{changed, first};
  collect(changed);
  const size_t last = changed.size();
  for (size_t n = first; n < last; ++n) {
    Node* node = changed[n];
    for (size_t i = 0; i < node->components_.size(); ++i) {
      if (auto* b = As<Behaviour>(*node->components_[i])) b->RefreshActivation();
    }
  }
}

void Node::CollectActivityChanges(std::vector<Node*>& changed) {
  const bool parentActive = isSceneRoot_ || (parent_ != nullptr && parent_->activeInHierarchy_);
  const bool now = !destroyed_ && activeSelf_ && parentActive;
  // A node whose state stays the same ends the descent, since its children depend on it for
  // theirs.
  if (now == activeInHierarchy_) return;
  // Set before the children are visited, because they read their parent's flag.
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (const auto& child : children_) child->CollectActivityChanges(changed);
}

// A second call returns at once, so a node is queued only once. The hooks run while the node is
// still in its parent's list and before it is queued.
void Node::Destroy() {
  if (destroyed_) return;
  // One walk marks the subtree and notes the nodes that stop being active; their hooks run after.
  ChangeActivity([this](std::vector<Node*>& stopped) { MarkDestroyed(stopped); });
  MarkLayoutDirty();
  runtime_->QueueFree(*this);
}

void Node::MarkDestroyed(std::vector<Node*>& stopped) {
  // One walk marks the subtree and notes the destroy hooks it will owe when it is freed.
  destroyed_ = true;
  life_.Expire();
  for (size_t i = 0; i < components_.size(); ++i) {
    PrefetchAhead(components_, i);
    Component* component = components_[i].get();
    if (!component->destroyed_) {
      component->destroyed_ = true;
      component->life_.Expire();
      component->OnMarkedDestroyed();
    }
  }
  if (activeInHierarchy_) {
    activeInHierarchy_ = false;
    stopped.push_back(this);
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    PrefetchAhead(children_, i);
    // A subtree destroyed before is marked already and its hooks are noted.
    if (!children_[i]->destroyed_) children_[i]->MarkDestroyed(stopped);
  }
  // Children's hooks before their parent's; only a behaviour that woke and has a hook of its own.
  for (const auto& component : components_) {
    if (auto* b = As<Behaviour>(*component); b != nullptr && b->awoken_ && b->destroyHook_) {
      runtime_->destroyHooks_.push_back(b);
    }
  }
}

void Node::Attach(Component& component, std::size_t blockSize) {
  component.memory_ = &Memory();
  component.blockSize_ = blockSize;
  std::unique_ptr<Component> owned(&component);
  component.node_ = this;
  kinds_ |= component.kinds_;
  NoteKindsBelow(component.kinds_);
  // Nodes carry a few components: one block for them instead of one per doubling.
  constexpr size_t kUsualComponents = 4;
  if (components_.empty()) components_.reserve(kUsualComponents);
  components_.push_back(std::move(owned));
  MarkLayoutDirty();
  component.OnAttached();
}

bool Node::IsComponentDestroyed(const Component& component) { return component.destroyed_; }

std::uint32_t Node::KindsOf(const Component& component) { return component.kinds_; }

void Node::MarkLayoutDirty() { runtime_->MarkLayoutDirty(*this); }

void Node::MarkMoved() {
  SceneChanges::NoteTold();
  if (parent_ == nullptr) return;
  parent_->ForgetBounds();
  parent_->ForgetUnchanged();
}

void Node::MarkResized() {
  MarkLayoutDirty();
  ForgetResized();
  if (parent_ != nullptr) parent_->ForgetBounds();
}

void Node::ForgetResized() {
  sizeKept_ = false;
  boundsKept_ = false;
  // A child anchored at a point keeps its size; one stretched between anchors resizes with this node.
  for (const auto& child : children_) {
    if (child->anchorMin_.x != child->anchorMax_.x || child->anchorMin_.y != child->anchorMax_.y) {
      child->ForgetResized();
    }
  }
}

void Node::NoteKindsBelow(std::uint32_t kinds) {
  // An ancestor that has them all already has them above it too.
  for (Node* n = this; n != nullptr && (n->subtreeKinds_ & kinds) != kinds; n = n->parent_) n->subtreeKinds_ |= kinds;
}

void Node::ForgetBounds() const {
  // A node keeps its bounds only while every node below it keeps theirs, so the first ancestor
  // that does not keep them ends the walk.
  for (const Node* n = this; n != nullptr && n->boundsKept_; n = n->parent_) n->boundsKept_ = false;
}

void Node::KeepUnchanged() const {
  unchanged_ = true;
  for (const auto& child : children_) child->KeepUnchanged();
}

void Node::SetDrawnCached(bool cached) {
  if (cached == drawnCached_) return;
  drawnCached_ = cached;
  SceneChanges::Note();
}

Rect Node::SubtreeBounds() const {
  if (boundsKept_) return subtreeBounds_;
  const Vec2 size = Size();
  float left = std::min(0.0F, size.x);
  float top = std::min(0.0F, size.y);
  float right = std::max(0.0F, size.x);
  float bottom = std::max(0.0F, size.y);
  for (const auto& child : children_) {
    // The child's bounds in its own space, mapped into this node's as LocalToWorld maps a point.
    const Rect inner = child->SubtreeBounds();
    const Rect r = child->LocalRectIn(size);
    const Vec2 pivotInChild = Vec2{r.width, r.height}.Scaled(child->pivot_);
    const Vec2 pivotHere = Vec2{r.x, r.y} + pivotInChild;
    const Vec2 a = pivotHere + (Vec2{inner.x, inner.y} - pivotInChild).Scaled(child->localScale_);
    const Vec2 b = pivotHere + (Vec2{inner.Right(), inner.Bottom()} - pivotInChild).Scaled(child->localScale_);
    left = std::min({left, a.x, b.x});
    top = std::min({top, a.y, b.y});
    right = std::max({right, a.x, b.x});
    bottom = std::max({bottom, a.y, b.y});
  }
  subtreeBounds_ = {left, top, right - left, bottom - top};
  boundsKept_ = true;
  return subtreeBounds_;
}

// --- Rectangle ---------------------------------------------------------------------------------

void Node::SetAnchors(Vec2 min, Vec2 max) {
  if (anchorMin_ == min && anchorMax_ == max) return;
  anchorMin_ = min;
  anchorMax_ = max;
  MarkResized();
}
void Node::SetPivot(Vec2 pivot) {
  if (pivot_ == pivot) return;
  pivot_ = pivot;
  MarkLayoutDirty();
  MarkMoved();
}
void Node::SetAnchoredPosition(Vec2 position) {
  if (anchoredPosition_ == position) return;
  anchoredPosition_ = position;
  MarkMoved();
  // A group places its children: one moved by hand goes back where the group puts it.
  if (parent_ != nullptr && parent_->HasKind(kLayoutGroupKind)) MarkLayoutDirty();
}
void Node::SetSizeDelta(Vec2 size) {
  if (sizeDelta_ == size) return;
  sizeDelta_ = size;
  MarkResized();
}
void Node::SetLocalScale(Vec2 scale) {
  if (localScale_ == scale) return;
  localScale_ = scale;
  MarkMoved();
}

void Node::PlaceAt(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  anchorMin_ = anchor;
  anchorMax_ = anchor;
  pivot_ = pivot;
  anchoredPosition_ = position;
  sizeDelta_ = size;
  MarkResized();
}

void Node::Stretch(float left, float top, float right, float bottom) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5F, 0.5F};
  sizeDelta_ = {-(left + right), -(top + bottom)};
  anchoredPosition_ = {(left - right) / 2, (top - bottom) / 2};
  MarkResized();
}

Vec2 Node::ParentSize() const {
  if (isSceneRoot_) return runtime_->ScreenSize();
  return parent_ != nullptr ? parent_->Size() : Vec2{};
}

Vec2 Node::Size() const {
  if (isSceneRoot_) return runtime_->ScreenSize();
  if (!sizeKept_) {
    size_ = (anchorMax_ - anchorMin_).Scaled(ParentSize()) + sizeDelta_;
    sizeKept_ = true;
  }
  return size_;
}

Rect Node::LocalRect() const {
  if (isSceneRoot_) return {0, 0, runtime_->ScreenSize().x, runtime_->ScreenSize().y};
  return LocalRectIn(ParentSize());
}

Rect Node::LocalRectIn(Vec2 parent) const {
  if (isSceneRoot_) return {0, 0, runtime_->ScreenSize().x, runtime_->ScreenSize().y};
  const Vec2 size = (anchorMax_ - anchorMin_).Scaled(parent) + sizeDelta_;
  // The pivot sits between the anchor corners in proportion to the pivot itself.
  const Vec2 pivotPoint = anchorMin_.Scaled(parent) + (anchorMax_ - anchorMin_).Scaled(parent).Scaled(pivot_) +
                          anchoredPosition_;
  const Vec2 origin = pivotPoint - size.Scaled(pivot_);
  return {origin.x, origin.y, size.x, size.y};
}

void Node::SetSizeWithCurrentAnchors(int axis, float size) {
  const Vec2 parent = ParentSize();
  Vec2 delta = sizeDelta_;
  if (axis == 0) {
    delta.x = size - (anchorMax_.x - anchorMin_.x) * parent.x;
  } else {
    delta.y = size - (anchorMax_.y - anchorMin_.y) * parent.y;
  }
  SetSizeDelta(delta);
}

Vec2 Node::LocalToWorld(Vec2 local) const {
  if (isSceneRoot_ || parent_ == nullptr) return local;
  const Rect r = LocalRect();
  const Vec2 pivotInSelf = Vec2{r.width, r.height}.Scaled(pivot_);
  const Vec2 pivotInParent = Vec2{r.x, r.y} + pivotInSelf;
  // Scales about the pivot, which stays put. With x 20, width 100, pivot 0.5 and scale 2 the pivot
  // is at 70 in the parent, and the left edge lands at 70 - 100 = -30.
  const Vec2 inParent = pivotInParent + (local - pivotInSelf).Scaled(localScale_);
  return parent_->LocalToWorld(inParent);
}

Vec2 Node::WorldToLocal(Vec2 world) const {
  if (isSceneRoot_ || parent_ == nullptr) return world;
  // Undoes LocalToWorld from the root inwards, so the parent's conversion has to come first.
  const Vec2 inParent = parent_->WorldToLocal(world);
  const Rect r = LocalRect();
  const Vec2 pivotInSelf = Vec2{r.width, r.height}.Scaled(pivot_);
  const Vec2 pivotInParent = Vec2{r.x, r.y} + pivotInSelf;
  const Vec2 d = inParent - pivotInParent;
  // A scale of zero cannot be undone; every point then maps to the pivot instead of dividing by
  // zero.
  const Vec2 unscaled{localScale_.x != 0 ? d.x / localScale_.x : 0, localScale_.y != 0 ? d.y / localScale_.y : 0};
  return pivotInSelf + unscaled;
}

Vec2 Node::WorldScale() const {
  Vec2 scale{1, 1};
  for (const Node* n = this; n != nullptr && !n->isSceneRoot_; n = n->parent_) scale = scale.Scaled(n->localScale_);
  return scale;
}

Rect Node::WorldRect() const {
  const Vec2 size = Size();
  const Vec2 a = LocalToWorld({0, 0});
  const Vec2 b = LocalToWorld(size);
  // A negative scale swaps the corners, so the smaller one is taken as origin and the size stays
  // positive.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace engine
