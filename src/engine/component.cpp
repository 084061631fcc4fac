/*
 * Runs the life cycle of behaviours: attaching one and switching it on or off both lead to
 * RefreshActivation, which compares the wanted state with the hooks already run and calls only
 * those due. Routines and scheduled calls are handed to the run time with their owner.
 */
#include "engine/component.h"

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene_memory.h"

namespace engine {

// Needs node_, which is still null in a component's constructor.
Runtime& Component::GetRuntime() const { return node_->GetRuntime(); }

void Component::operator delete(Component* component, std::destroying_delete_t) {
  // A destroying delete runs the destructor itself, so the block's owner and size are read while
  // the members still exist.
  SceneMemory* memory = component->memory_;
  const std::size_t size = component->blockSize_;
  component->~Component();
  memory->Free(component, size);
}

Behaviour::~Behaviour() = default;

void Behaviour::OnAttached() {
  GetRuntime().Register(*this);
  RefreshActivation();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshActivation();
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && GetNode().ActiveInHierarchy();
}

void Behaviour::RefreshActivation() {
  Runtime& runtime = GetRuntime();
  const bool nodeActive = !IsDestroyed() && GetNode().ActiveInHierarchy();
  if (nodeActive && !awoken_) {
    // Set before the hook, so a SetEnabled inside Awake cannot run it twice. Awake runs even on a
    // disabled behaviour; enabled_ is read after it, so one that disables itself there gets no
    // OnEnable.
    awoken_ = true;
    Awake();
  }
  const bool shouldRun = nodeActive && enabled_ && awoken_;
  if (shouldRun && !hooksEnabled_) {
    hooksEnabled_ = true;
    runtime.MarkLayoutDirty(GetNode());
    runtime.Relist(*this);
    OnEnable();
  } else if (!shouldRun && hooksEnabled_) {
    hooksEnabled_ = false;
    // A destroyed subtree is gone from layout: its root's Destroy told the groups above it.
    if (!IsDestroyed()) runtime.MarkLayoutDirty(GetNode());
    OnDisable();
  }
  // Routines belong to a visible owner; hiding the node ends them.
  if (!nodeActive) runtime.StopRoutines(*this);
}

// An override that called this would switch off its own updates.
void Behaviour::Update() { updates_ = false; }

void Behaviour::OnMarkedDestroyed() {
  Runtime& runtime = GetRuntime();
  runtime.StopRoutines(*this);
  runtime.CancelInvokes(*this);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  // Returns 0 when nothing starts. Only the node's state counts here, not enabled_.
  if (IsDestroyed() || !GetNode().ActiveInHierarchy()) return 0;
  return GetRuntime().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { GetRuntime().StopRoutine(id); }
void Behaviour::Invoke(const std::string& name, double delaySeconds, std::function<void()> fn) {
  if (IsDestroyed()) return;
  GetRuntime().Invoke(*this, name, delaySeconds, std::move(fn));
}
void Behaviour::CancelInvoke(const std::string& name) { GetRuntime().CancelInvoke(*this, name); }
bool Behaviour::IsInvoking(const std::string& name) const { return GetRuntime().IsInvoking(*this, name); }

}  // namespace engine
