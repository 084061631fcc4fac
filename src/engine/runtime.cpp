#include "engine/runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/accessibility_mirror.h"
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/prefetch.h"
#include "engine/widgets.h"

namespace engine {

Runtime::Runtime(Vec2 screenSize)
    : screenSize_(screenSize),
      root_(Node::Create(*this, "Scene")),
      eventSystem_(std::make_unique<EventSystem>(*this)),
      accessibility_(std::make_unique<AccessibilityMirror>(*this)) {
  root_->isSceneRoot_ = true;
  root_->anchorMin_ = {0, 0};
  root_->anchorMax_ = {0, 0};
  root_->pivot_ = {0, 0};
  root_->UpdateActiveInHierarchy();
}

Runtime::~Runtime() {
  // Routines reference their owners; end them before the tree goes.
  routines_.clear();
  scheduled_.clear();
  root_.reset();
}

void Runtime::SetScreenSize(Vec2 size) {
  screenSize_ = size;
  root_->MarkResized();
}

void Runtime::SetMetrics(const TextMetrics* metrics) {
  metrics_ = metrics != nullptr ? metrics : &estimatedMetrics_;
  MarkLayoutDirty();
}

int Runtime::AddFrameCallback(std::function<void()> callback, std::function<double()> dueIn) {
  const int id = nextFrameCallbackId_++;
  frameCallbacks_.push_back({id, std::move(callback), std::move(dueIn)});
  return id;
}

void Runtime::RunFrameCallbacks() {
  // A callback may remove others (or itself) while this runs: look each one up before calling it.
  const int last = nextFrameCallbackId_ - 1;
  for (int id = 0; id <= last;) {
    const auto it = std::find_if(frameCallbacks_.begin(), frameCallbacks_.end(),
                                 [id](const FrameCallback& c) { return c.id >= id; });
    if (it == frameCallbacks_.end() || it->id > last) break;
    id = it->id + 1;
    const std::function<void()> callback = it->callback;
    Guard(callback);
  }
}

void Runtime::RemoveFrameCallback(int id) {
  std::erase_if(frameCallbacks_, [id](const FrameCallback& c) { return c.id == id; });
}

double Runtime::NextFrameDueIn() const {
  if (inputQueue_.Pending() || LayoutDirty() || !nodesToFree_.empty()) return 0.0;
  double due = kNever;
  for (const Behaviour* b : behaviours_) {
    if (b == nullptr || !b->hooksEnabled_) continue;
    if (!b->started_) return 0.0;
    due = std::min(due, b->UpdateDueIn());
  }
  for (const RunningRoutine& r : routines_) {
    const RoutineTask& t = *r.task;
    if (t.done || t.cancelled) continue;
    due = std::min(due, t.wait.kind == RoutineWait::Kind::Seconds ? t.wait.wakeTime - time_ : 0.0);
  }
  for (const ScheduledCall& call : scheduled_) {
    if (!call.cancelled) due = std::min(due, call.dueTime - time_);
  }
  for (const FrameCallback& c : frameCallbacks_) due = std::min(due, c.dueIn ? c.dueIn() : 0.0);
  if (eventSystem_->Focused() != nullptr) {
    // The caret shows in the first half of each blink period and hides in the second.
    const double half = InputField::kCaretBlinkPeriod / 2;
    due = std::min(due, half - std::fmod(time_, half));
  }
  return std::max(0.0, due);
}

void Runtime::Guard(const std::function<void()>& step) const {
  try {
    step();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

// --- Frames ------------------------------------------------------------------------------------

void Runtime::Step(double deltaSeconds) {
  ++frameCount_;
  deltaTime_ = deltaSeconds;
  time_ += deltaSeconds;

  input_ = inputQueue_.NextFrame();
  Guard([&] { eventSystem_->Process(input_); });
  Guard([&] { accessibility_->HandleKeys(input_); });
  RunFrameCallbacks();

  UpdateBehaviours();
  ResumeRoutines();
  RunScheduledCalls();
  FreeDestroyed();
  LayOutChanged();
}

void Runtime::MarkLayoutDirty(Node& node) {
  node.ForgetUnchanged();
  SceneChanges::NoteTold();
  if (inLayoutPass_ || layoutDirty_ || node.layoutNumber_ == layoutNumber_) return;
  Node* top = &node;
  while (top->layoutSlot_ < 0 && top->parent_ != nullptr && top->parent_->HasKind(kLayoutGroupKind)) {
    top = top->parent_;
  }
  if (top->layoutSlot_ < 0) {
    // A tree on its own is laid out when it joins the scene, and a destroyed one never again.
    if ((top->parent_ == nullptr && !top->isSceneRoot_) || top->destroyed_) return;
    top->layoutSlot_ = static_cast<int>(layoutRoots_.size());
    layoutRoots_.push_back(top);
  }
  // Until that layout, the node's next changes are in a subtree to lay out already: a node built
  // with many calls looks its subtree up once.
  node.layoutNumber_ = layoutNumber_;
}

void Runtime::LayOutChanged() {
  if (!LayoutDirty()) return;
  // The buffers stay from frame to frame: a rebuilt list marks thousands of roots.
  std::vector<Node*>& roots = layingOut_;
  roots.swap(layoutRoots_);
  layoutRoots_.clear();
  // A subtree inside another one that is laid out goes with it; the slots still mark the roots.
  std::vector<Node*>& outermost = outermostRoots_;
  outermost.clear();
  if (!layoutDirty_) {
    for (Node* node : roots) {
      if (node == nullptr) continue;
      // One walk up tells both whether another root holds it and whether it is in the scene.
      const Node* top = node;
      bool inner = false;
      for (; top->parent_ != nullptr && !inner; top = top->parent_) inner = top->parent_->layoutSlot_ >= 0;
      if (!inner && top->isSceneRoot_) outermost.push_back(node);
    }
  } else {
    outermost.push_back(root_.get());
  }
  for (Node* node : roots) {
    if (node != nullptr) node->layoutSlot_ = -1;
  }
  roots.clear();
  layoutDirty_ = false;
  ++layoutNumber_;
  for (Node* node : outermost) LayOut(*node);
}

void Runtime::ForceRebuildLayout(Node& node) {
  LayOut(node);
  // The subtrees marked inside it are laid out now: the end of the frame leaves them alone.
  bool dropped = false;
  for (Node*& root : layoutRoots_) {
    if (root != nullptr && (root == &node || root->IsDescendantOf(node))) {
      root->layoutSlot_ = -1;
      root = nullptr;
      dropped = true;
    }
  }
  if (!dropped) return;
  std::erase(layoutRoots_, nullptr);
  for (std::size_t i = 0; i < layoutRoots_.size(); ++i) layoutRoots_[i]->layoutSlot_ = static_cast<int>(i);
  // Their nodes no longer count as inside a subtree to lay out.
  ++layoutNumber_;
}

void Runtime::LayOut(Node& node) {
  const bool nested = inLayoutPass_;
  inLayoutPass_ = true;
  Guard([&] { RebuildLayout(node); });
  inLayoutPass_ = nested;
}

void Runtime::RunFor(double seconds) {
  const double end = time_ + seconds - 1e-9;
  while (time_ < end) Step(FrameTime());
}

bool Runtime::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
  const double end = time_ + limitSeconds;
  while (!condition()) {
    if (time_ >= end) return false;
    Step(FrameTime());
  }
  return true;
}

void Runtime::Register(Behaviour& behaviour) { Relist(behaviour); }

void Runtime::Unregister(Behaviour& behaviour) {
  Unlist(behaviour);
  StopRoutines(behaviour);
  CancelInvokes(behaviour);
}

void Runtime::Unlist(Behaviour& behaviour) {
  if (behaviour.registryIndex_ >= 0 && behaviour.registryIndex_ < static_cast<int>(behaviours_.size()) &&
      behaviours_[static_cast<size_t>(behaviour.registryIndex_)] == &behaviour) {
    behaviours_[static_cast<size_t>(behaviour.registryIndex_)] = nullptr;
    listHasGaps_ = true;
  }
  behaviour.registryIndex_ = -1;
}

void Runtime::Relist(Behaviour& behaviour) {
  if (behaviour.registryIndex_ >= 0 || (behaviour.started_ && !behaviour.updates_)) return;
  behaviour.registryIndex_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(&behaviour);
}

void Runtime::CloseListGaps() {
  if (!listHasGaps_) return;
  listHasGaps_ = false;
  std::erase(behaviours_, nullptr);
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = static_cast<int>(i);
}

void Runtime::UpdateBehaviours() {
  // Behaviours added during this phase wait for the next frame, as on a device. Whether one is
  // active and enabled is its hooksEnabled_ (RefreshActivation keeps it so on every change), read
  // without going to its node: a rebuilt list's new behaviours are many and far apart.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    PrefetchAhead(behaviours_, i);
    Behaviour* b = behaviours_[i];
    if (b == nullptr || b->started_) continue;
    // A hidden one leaves the list until it is shown (Relist), so hidden templates cost nothing.
    if (!b->hooksEnabled_) {
      Unlist(*b);
      continue;
    }
    b->started_ = true;
    Guard([b] { b->Start(); });
  }
  for (size_t i = 0; i < count; ++i) {
    PrefetchAhead(behaviours_, i);
    Behaviour* b = behaviours_[i];
    if (b == nullptr || !b->started_ || !b->hooksEnabled_) continue;
    ++updatesRun_;
    Guard([b] { b->Update(); });
    // Started and without per-frame work: nothing is left for this list to do with it.
    if (!b->updates_ && behaviours_[i] == b) Unlist(*b);
  }
}

// --- Routines ----------------------------------------------------------------------------------

RoutineId Runtime::StartRoutine(Behaviour& owner, Routine routine) {
  if (!routine.Valid()) return 0;
  owner.startedRoutines_ = true;
  RunningRoutine running;
  running.owner = &owner;
  running.task = std::make_unique<RoutineTask>();
  running.task->id = nextRoutineId_++;
  running.task->clock = &time_;
  running.task->frameCounter = &frameCount_;
  running.task->leaf = routine.GetHandle();
  routine.GetHandle().promise().task = running.task.get();
  running.routine = std::move(routine);
  const RoutineId id = running.task->id;
  routines_.push_back(std::move(running));
  // The first step runs inside the starting call.
  Resume(routines_.back());
  return id;
}

void Runtime::Resume(RunningRoutine& running) {
  RoutineTask& task = *running.task;
  task.wait = {};
  try {
    task.leaf.resume();
  } catch (const std::exception& e) {
    task.done = true;
    Log::Error(e.what());
  }
  if (task.error) {
    const std::exception_ptr error = std::exchange(task.error, nullptr);
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log::Error(e.what());
    } catch (...) {
      Log::Error("routine failed");
    }
  }
}

void Runtime::StopRoutine(RoutineId id) {
  for (auto& r : routines_) {
    if (r.task->id == id) r.task->cancelled = true;
  }
}

void Runtime::StopRoutines(const Behaviour& owner) {
  if (!owner.startedRoutines_) return;
  for (auto& r : routines_) {
    if (r.owner == &owner) r.task->cancelled = true;
  }
}

bool Runtime::IsRoutineRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [id](const RunningRoutine& r) {
    return r.task->id == id && !r.task->done && !r.task->cancelled;
  });
}

void Runtime::ResumeRoutines() {
  // Routines started while this phase runs have had their first step already.
  std::vector<RunningRoutine*> due;
  for (auto& r : routines_) {
    RoutineTask& t = *r.task;
    if (t.done || t.cancelled || t.suspendedFrame >= frameCount_) continue;
    due.push_back(&r);
  }
  for (RunningRoutine* r : due) {
    RoutineTask& t = *r->task;
    if (t.done || t.cancelled) continue;
    bool ready = false;
    switch (t.wait.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::NextFrame: ready = true; break;
      case RoutineWait::Kind::Seconds: ready = time_ + 1e-9 >= t.wait.wakeTime; break;
      case RoutineWait::Kind::Until: {
        bool holds = false;
        Guard([&] { holds = (*t.wait.until)(); });
        ready = holds;
        break;
      }
    }
    if (ready) Resume(*r);
  }
  SweepRoutines();
}

void Runtime::SweepRoutines() {
  routines_.remove_if([](const RunningRoutine& r) { return r.task->done || r.task->cancelled; });
}

// --- Scheduled calls ---------------------------------------------------------------------------

void Runtime::Invoke(Behaviour& owner, const std::string& name, double delaySeconds, std::function<void()> fn) {
  owner.scheduledCalls_ = true;
  scheduled_.push_back({&owner, name, time_ + std::max(0.0, delaySeconds), nextSequence_++, std::move(fn), false});
}

void Runtime::CancelInvoke(const Behaviour& owner, const std::string& name) {
  for (auto& call : scheduled_) {
    if (call.owner == &owner && call.name == name) call.cancelled = true;
  }
}

void Runtime::CancelInvokes(const Behaviour& owner) {
  if (!owner.scheduledCalls_) return;
  for (auto& call : scheduled_) {
    if (call.owner == &owner) call.cancelled = true;
  }
}

bool Runtime::IsInvoking(const Behaviour& owner, const std::string& name) const {
  return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const ScheduledCall& c) {
    return c.owner == &owner && c.name == name && !c.cancelled;
  });
}

void Runtime::RunScheduledCalls() {
  // Only calls that were due when the phase began run now; calls they schedule wait a frame.
  // Indices stay valid while calls are appended.
  std::vector<size_t> due;
  for (size_t i = 0; i < scheduled_.size(); ++i) {
    if (!scheduled_[i].cancelled && scheduled_[i].dueTime <= time_ + 1e-9) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    const ScheduledCall& ca = scheduled_[a];
    const ScheduledCall& cb = scheduled_[b];
    return ca.dueTime != cb.dueTime ? ca.dueTime < cb.dueTime : ca.sequence < cb.sequence;
  });
  for (const size_t i : due) {
    if (scheduled_[i].cancelled) continue;
    scheduled_[i].cancelled = true;  // one shot
    const std::function<void()> fn = std::move(scheduled_[i].fn);
    Guard(fn);
  }
  std::erase_if(scheduled_, [](const ScheduledCall& c) { return c.cancelled; });
}

// --- Destruction -------------------------------------------------------------------------------

void Runtime::QueueFree(Node& node) { nodesToFree_.push_back(&node); }

void Runtime::FreeDestroyed() {
  // Destroy hooks may destroy more; loop until nothing is left. The buffers are kept from frame to
  // frame: freeing a large block makes the allocator sweep every small one freed before it.
  while (!nodesToFree_.empty()) {
    std::vector<Node*>& roots = freeRoots_;
    roots.swap(nodesToFree_);
    nodesToFree_.clear();
    // Every destroyed node was queued, so a node under a destroyed one goes with that ancestor.
    std::erase_if(roots, [](const Node* n) { return n->HasDestroyedAncestor(); });
    for (Node* n : roots) n->freeing_ = true;
    // The hooks noted when these subtrees were marked; those the hooks destroy go round again.
    std::vector<Behaviour*>& hooks = runningHooks_;
    hooks.swap(destroyHooks_);
    for (Behaviour* b : hooks) Guard([b] { b->OnDestroy(); });
    hooks.clear();
    // Each parent drops all its freed children in one pass.
    std::vector<Node*> parents;
    for (const Node* n : roots) {
      if (n->parent_ != nullptr) parents.push_back(n->parent_);
    }
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Node* parent : parents) parent->DetachFreedChildren(freedNodes_);
    for (std::size_t i = 0; i < freedNodes_.size(); ++i) {
      Node::WarmUpAhead(freedNodes_, i);
      freedNodes_[i].reset();
    }
    freedNodes_.clear();
    roots.clear();
  }
  CloseListGaps();
}

}  // namespace engine
