// Components sit on nodes. Behaviours are components with the life-cycle hooks the run time calls:
// creation (Awake), start before the first frame, enable, disable, per-frame update and destroy.
// Behaviours own their resumable routines and their scheduled calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <string>

#include "engine/component_kind.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace engine {

class Node;
class Runtime;
class SceneMemory;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  // Components on the heap live in their run time's SceneMemory: Node::AddComponent makes them,
  // delete gives the block back.
  static void* operator new(std::size_t) = delete;
  static void operator delete(Component* component, std::destroying_delete_t);

  [[nodiscard]] Node& GetNode() const { return *node_; }
  [[nodiscard]] Runtime& GetRuntime() const;
  [[nodiscard]] const LifeToken& Life() const { return life_; }
  [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
  // The ComponentKind bits of its class and its bases.
  [[nodiscard]] std::uint32_t Kinds() const { return kinds_; }

 protected:
  void AddKind(std::uint32_t kind) { kinds_ |= kind; }
  // Called when the component has been added to its node.
  virtual void OnAttached() {}
  // Called when the component or its node is marked for destruction.
  virtual void OnMarkedDestroyed() {}

 private:
  friend class Node;
  friend class Runtime;
  Node* node_ = nullptr;
  SceneMemory* memory_ = nullptr;
  std::uint32_t blockSize_ = 0;
  std::uint32_t kinds_ = 0;
  bool destroyed_ = false;
  LifeToken life_;
};

// A wait with nothing at its end (Behaviour::UpdateDueIn, Runtime::NextFrameDueIn).
inline constexpr double kNever = std::numeric_limits<double>::infinity();

class Behaviour : public Component {
 public:
  Behaviour() { AddKind(kBehaviourKind); }
  ~Behaviour() override;

  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a node active in the scene, and not destroyed.
  [[nodiscard]] bool IsActiveAndEnabled() const;

  // Starts a routine owned by this behaviour. Its first step runs inside this call. It dies when
  // the node is hidden or the behaviour destroyed. A behaviour that is not active starts nothing.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);

  // Scheduled calls by name: run fn at the first frame at least delay seconds from now.
  void Invoke(const std::string& name, double delaySeconds, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  [[nodiscard]] bool IsInvoking(const std::string& name) const;

  [[nodiscard]] WeakRef<Behaviour> BehaviourRef() { return MakeRef(this); }

 protected:
  virtual void Awake() {}
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Per-frame work. This default tells the run time that the behaviour has none, so it is not
  // called again: a frame costs what the behaviours that do work cost, however many others exist.
  virtual void Update();
  // How long this behaviour's Update can go without a frame, for a frame loop that sleeps while
  // nothing moves: 0 (the default) when it works every frame (a clip playing, a glide), the
  // seconds to its next work, or kNever when it only reacts to what frames bring (input,
  // changes made by other steps). Asked only of behaviours that have an Update of their own.
  [[nodiscard]] virtual double UpdateDueIn() const { return 0.0; }
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Runtime;

  void OnAttached() override;
  void OnMarkedDestroyed() override;
  // Brings the hooks in line with whether the behaviour is now active and enabled.
  void RefreshActivation();

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool hooksEnabled_ = false;  // OnEnable ran and OnDisable has not yet
  bool updates_ = true;        // until the default Update runs
  bool destroyHook_ = true;    // false: its class keeps the empty OnDestroy
  // Whether it ever started a routine or scheduled a call: most behaviours never do, and stopping
  // theirs (when hidden, destroyed or freed) then looks at nothing.
  bool startedRoutines_ = false;
  bool scheduledCalls_ = false;
  int registryIndex_ = -1;
};

template <>
inline constexpr std::uint32_t kKindOf<Behaviour> = kBehaviourKind;

}  // namespace engine
