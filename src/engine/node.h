// The node tree of the interface. A node has a name, its own active flag, a rectangle placed by
// anchors in its parent, children it owns and components it owns. Screen space has its origin at
// the top-left corner and y grows downwards; anchors and pivots are fractions of the parent's and
// the node's own size, (0, 0) being the top-left corner.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component_kind.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/scene_memory.h"

namespace engine {

class Runtime;
class Component;
class Behaviour;

class Node {
 public:
  using ChildList = std::vector<std::unique_ptr<Node>, SceneAllocator<std::unique_ptr<Node>>>;
  using ComponentList = std::vector<std::unique_ptr<Component>, SceneAllocator<std::unique_ptr<Component>>>;

  Node(Runtime& runtime, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // A detached node; it joins the scene when added under a node of the scene.
  static std::unique_ptr<Node> Create(Runtime& runtime, std::string name);
  // Nodes on the heap live in their run time's SceneMemory: Create makes them, delete gives the
  // block back (a node never outlives its run time).
  static void* operator new(std::size_t) = delete;
  static void operator delete(Node* node, std::destroying_delete_t);

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] Runtime& GetRuntime() const { return *runtime_; }
  // Unique among the nodes its run time ever made: what a mirror of the scene knows a node by,
  // where an address could be a freed node's.
  [[nodiscard]] std::uint64_t Id() const { return id_; }
  [[nodiscard]] const LifeToken& Life() const { return life_; }
  [[nodiscard]] WeakRef<Node> Ref() { return MakeRef(this); }

  // --- Hierarchy -------------------------------------------------------------------------------
  [[nodiscard]] Node* Parent() const { return parent_; }
  [[nodiscard]] const ChildList& Children() const { return children_; }
  [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Node& Child(int index) const { return *children_.at(static_cast<size_t>(index)); }
  // Appends (index < 0) or inserts the child and returns it. Creation and enable hooks of the
  // child's components run here when the child becomes active in the scene.
  Node& AddChild(std::unique_ptr<Node> child, int index = -1);
  // A new empty child.
  Node& CreateChild(std::string name);
  // Moves this node under another parent, appended (index < 0) or at the index.
  void SetParent(Node& parent, int index = -1);
  [[nodiscard]] int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // First descendant (depth first, this node excluded) with the name; a path "a/b" walks children.
  [[nodiscard]] Node* Find(const std::string& nameOrPath) const;
  [[nodiscard]] bool IsDescendantOf(const Node& ancestor) const;

  // --- Activity --------------------------------------------------------------------------------
  [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
  // Active and every parent active, in the scene, and not destroyed.
  [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Marks this node and its subtree as destroyed at once (they stop counting, their routines and
  // scheduled calls stop) and frees them at the end of the frame.
  void Destroy();
  [[nodiscard]] bool IsDestroyed() const { return destroyed_; }

  // --- Rectangle -------------------------------------------------------------------------------
  [[nodiscard]] Vec2 AnchorMin() const { return anchorMin_; }
  [[nodiscard]] Vec2 AnchorMax() const { return anchorMax_; }
  [[nodiscard]] Vec2 Pivot() const { return pivot_; }
  [[nodiscard]] Vec2 AnchoredPosition() const { return anchoredPosition_; }
  [[nodiscard]] Vec2 SizeDelta() const { return sizeDelta_; }
  [[nodiscard]] Vec2 LocalScale() const { return localScale_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 size);
  void SetLocalScale(Vec2 scale);

  // Shorthands for authoring: a fixed-size box anchored at one point of the parent...
  void PlaceAt(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
  // ... or stretched over the parent with insets (left, top, right, bottom).
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

  // The rectangle in the parent's space (before this node's scale), from the parent's size.
  [[nodiscard]] Rect LocalRect() const;
  // The same for a parent of the given size (walks that carry each parent's size down use it).
  [[nodiscard]] Rect LocalRectIn(Vec2 parentSize) const;
  [[nodiscard]] float Width() const { return LocalRect().width; }
  [[nodiscard]] float Height() const { return LocalRect().height; }
  [[nodiscard]] Vec2 Size() const;
  // Sets the size along one axis whatever the anchors (the layout pass uses this).
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The rectangle on the screen, all parent positions and scales applied.
  [[nodiscard]] Rect WorldRect() const;
  // Screen point of a point in this node's own space (0..width, 0..height) and back.
  [[nodiscard]] Vec2 LocalToWorld(Vec2 local) const;
  [[nodiscard]] Vec2 WorldToLocal(Vec2 world) const;
  [[nodiscard]] Vec2 WorldScale() const;
  // A rectangle in this node's own space (0..width, 0..height being the node) that holds the node
  // and its whole subtree. It is kept from one call to the next until something inside the subtree
  // moves, resizes or comes and goes, so a walk can pass over a subtree that lies off the screen
  // without visiting it; moving the node itself keeps it.
  [[nodiscard]] Rect SubtreeBounds() const;

  // --- Drawing ---------------------------------------------------------------------------------
  // A subtree that its renderer may draw once into a picture of its own and show from it on the
  // frames in which only this node moved (a layer of many things that moves as one).
  [[nodiscard]] bool DrawnCached() const { return drawnCached_; }
  void SetDrawnCached(bool cached);
  // Whether nothing in the subtree moved, resized, came, went or changed its looks since
  // KeepUnchanged, as far as the nodes are told (SceneChanges::UntoldCount counts the rest).
  // Moving the node itself keeps it.
  [[nodiscard]] bool SubtreeUnchanged() const { return unchanged_; }
  // Marks the node and its whole subtree unchanged from now on.
  void KeepUnchanged() const;

  // --- Components ------------------------------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(alignof(T) <= alignof(std::max_align_t));
    SceneMemory& memory = Memory();
    void* block = memory.Allocate(sizeof(T));
    T* component = nullptr;
    try {
      component = ::new (block) T(std::forward<Args>(args)...);
    } catch (...) {
      memory.Free(block, sizeof(T));
      throw;
    }
    if constexpr (KeepsDefaultFrameHooks<T>()) MarkWithoutFrameHooks(*component);
    if constexpr (KeepsDefaultDestroyHook<T>()) MarkWithoutDestroyHook(*component);
    Attach(*component, sizeof(T));
    return *component;
  }
  // Whether the class T keeps Behaviour's own Start and Update, both empty: such a behaviour has
  // nothing to start or update and never joins the run time's per-frame list (most widgets). A
  // class that overrides either, however it declares it, names its own member here (or one this
  // node may not see), which is not Behaviour's.
  template <class T>
  [[nodiscard]] static constexpr bool KeepsDefaultFrameHooks() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
      return false;
    } else {
      return requires {
        requires std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>;
        requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
      };
    }
  }
  // Whether the class T keeps Behaviour's own OnDestroy, which is empty: freeing such a behaviour
  // calls no hook (most widgets), so a freed list's rows are not visited once more for it.
  template <class T>
  [[nodiscard]] static constexpr bool KeepsDefaultDestroyHook() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
      return false;
    } else {
      return requires { requires std::is_same_v<decltype(&T::OnDestroy), void (Behaviour::*)()>; };
    }
  }
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = As<T>(*c); typed != nullptr && !IsComponentDestroyed(*c)) return typed;
    }
    return nullptr;
  }
  // Whether a component of a kind (engine::ComponentKind) is on the node, destroyed ones too.
  [[nodiscard]] bool HasKind(std::uint32_t kind) const { return (kinds_ & kind) != 0; }
  // Whether one may be on the node or anywhere below it: false means none is, so a walk that looks
  // for such components (the layout pass's groups and fitters) can pass the subtree over.
  [[nodiscard]] bool MayHaveKindBelow(std::uint32_t kind) const { return (subtreeKinds_ & kind) != 0; }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* typed = As<T>(*c); typed != nullptr && !IsComponentDestroyed(*c)) out.push_back(typed);
    }
    for (const auto& child : children_) child->GetComponentsInChildren(out);
  }
  [[nodiscard]] const ComponentList& Components() const { return components_; }

  // What the layout pass computed for the node along each axis, and in which pass (layout.cpp):
  // within one pass a node's sizes are computed once however many groups above it ask.
  struct LayoutNote {
    std::uint64_t pass[2] = {0, 0};
    float min[2] = {0, 0};
    float preferred[2] = {0, 0};
    float flexible[2] = {0, 0};
  };
  [[nodiscard]] LayoutNote& Note() const { return layoutNote_; }

  // A walk over many subtrees in a row (freeing, marking or laying out a long list's rows) waits on
  // memory at each level of each subtree: node, then its lists, then its children and components,
  // and so on down. Called at each step of such a walk over a list of subtrees, this asks for the
  // next subtrees' memory, one level deeper for each step they come nearer, so that every level is
  // on its way by the time the walk needs it and the misses of many rows overlap. Levels is how
  // deep the walk reads each subtree, and so how many subtrees ahead it asks.
  template <std::size_t Levels = 8, class List>
  static void WarmUpAhead(const List& list, std::size_t index) {
    const std::size_t last = std::min(index + Levels, list.size() - 1);
    for (std::size_t i = index + 1; i <= last; ++i) {
      if (const Node* node = std::to_address(list[i])) node->WarmUp(static_cast<int>(Levels - (i - index)));
    }
  }

  // The component as a T, or nullptr: a test of its kind bits for the run time's own classes.
  template <class T>
  [[nodiscard]] static T* As(Component& component) {
    if constexpr (kKindOf<std::remove_const_t<T>> != 0) {
      return (KindsOf(component) & kKindOf<std::remove_const_t<T>>) != 0 ? static_cast<T*>(&component) : nullptr;
    } else {
      return dynamic_cast<T*>(&component);
    }
  }

 private:
  friend class Runtime;
  friend class Component;

  // Asks for the memory of the subtree's given level; the levels above it are at hand.
  void WarmUp(int level) const;

  [[nodiscard]] SceneMemory& Memory() const;
  static void MarkWithoutFrameHooks(Behaviour& behaviour);
  static void MarkWithoutDestroyHook(Behaviour& behaviour);
  // Takes the component, made in this node's memory in a block of blockSize bytes.
  void Attach(Component& component, std::size_t blockSize);
  static bool IsComponentDestroyed(const Component& component);
  static std::uint32_t KindsOf(const Component& component);
  std::unique_ptr<Node> DetachChild(Node& child);
  // Moves the children being freed (freeing_) into out, keeping the others in order.
  void DetachFreedChildren(std::vector<std::unique_ptr<Node>>& out);
  [[nodiscard]] bool HasDestroyedAncestor() const;
  void UpdateActiveInHierarchy();
  // Runs collect, which lists the nodes whose activity it changed, then their behaviours' hooks.
  template <class Collect>
  void ChangeActivity(const Collect& collect);
  void CollectActivityChanges(std::vector<Node*>& changed);
  // Marks the subtree destroyed, lists the nodes that were active and notes the behaviours that
  // woke (children's before their parents') for their destroy hooks.
  void MarkDestroyed(std::vector<Node*>& stopped);
  void MarkLayoutDirty();
  // After the node moved or was scaled in its parent: the parent's bounds change, the node's own
  // do not, and nothing needs laying out again (sizes never follow positions).
  void MarkMoved();
  // After the node's size changed: so did its bounds and those of the children that stretch with it.
  void MarkResized();
  // Forgets the size and bounds kept by the node and by the children that stretch with it.
  void ForgetResized();
  // Adds kinds to the kinds below this node and its ancestors.
  void NoteKindsBelow(std::uint32_t kinds);
  // Forgets the bounds of this node and of every ancestor that kept them.
  void ForgetBounds() const;
  // The node's subtree changed: so did its ancestors', up to the first that knew already. A node is
  // kept unchanged only with its whole subtree, so a scene that keeps nothing pays one test.
  void ForgetUnchanged() const {
    for (const Node* n = this; n != nullptr && n->unchanged_; n = n->parent_) n->unchanged_ = false;
  }
  [[nodiscard]] Vec2 ParentSize() const;

  // What marking and freeing a subtree read comes first, in the node's first three cache lines
  // (WarmUp asks for those): a rebuilt list's old rows are read twice that way, from memory.
  Runtime* runtime_;
  Node* parent_ = nullptr;
  ChildList children_;
  std::uint32_t kinds_ = 0;  // of its components
  // Of its components and of every node that ever was below it while it was their ancestor: kept
  // when components or nodes go, which only costs a walk that finds nothing.
  std::uint32_t subtreeKinds_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool isSceneRoot_ = false;
  bool freeing_ = false;
  mutable bool boundsKept_ = false;
  mutable bool unchanged_ = false;
  bool drawnCached_ = false;
  mutable bool sizeKept_ = false;
  ComponentList components_;
  LifeToken life_;
  int layoutSlot_ = -1;  // in the run time's subtrees to lay out
  std::string name_;
  std::uint64_t id_;
  mutable Vec2 size_;
  // The coming layout (Runtime::layoutNumber_) when the node is known to be in one of its subtrees.
  std::uint64_t layoutNumber_ = 0;
  mutable Rect subtreeBounds_;
  mutable LayoutNote layoutNote_;
  Vec2 anchorMin_{0.5F, 0.5F};
  Vec2 anchorMax_{0.5F, 0.5F};
  Vec2 pivot_{0.5F, 0.5F};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_;
  Vec2 localScale_{1.0F, 1.0F};
};

}  // namespace engine
