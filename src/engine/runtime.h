// The run time: one clock, one scene tree and one frame loop. Step(dt) runs a frame in this order:
//   1. read input (taps, drags, wheel, typing routed by the event system), step frame services;
//   2. start behaviours that have not started, then Update every active behaviour;
//   3. resume routines whose wait is over;
//   4. run scheduled calls that are due;
//   5. free what was destroyed;
//   6. lay out, when anything changed;
// and the front end then draws. Time is virtual: the app feeds real frame times, tests step by hand.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/routine.h"
#include "engine/scene_changes.h"
#include "engine/scene_memory.h"
#include "engine/text_metrics.h"

namespace engine {

class Behaviour;
class AccessibilityMirror;
class EventSystem;
class InputField;

class Runtime {
 public:
  // The interface is laid out in units of a reference screen, 1080 wide (the height follows the
  // window's shape); the front end scales it to the window. Templates, the skin sheet's font sizes
  // and the system's own offsets are written in these units.
  static constexpr float kReferenceWidth = 1080.0F;
  explicit Runtime(Vec2 screenSize = {kReferenceWidth, 1920.0F});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // --- Frames ----------------------------------------------------------------------------------
  void Step(double deltaSeconds);
  // Steps frames of the target frame time until the given time has passed.
  void RunFor(double seconds);
  // Steps until the condition holds or the time limit passes; returns whether it holds.
  bool RunUntil(const std::function<bool()>& condition, double limitSeconds);
  [[nodiscard]] double Time() const { return time_; }
  [[nodiscard]] double DeltaTime() const { return deltaTime_; }
  [[nodiscard]] std::uint64_t FrameCount() const { return frameCount_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }
  [[nodiscard]] double FrameTime() const { return 1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : 60); }
  // Behaviours' Update calls run so far: what tests that bound a frame's work count (not time).
  [[nodiscard]] std::uint64_t UpdatesRun() const { return updatesRun_; }

  // --- Sleeping between frames -------------------------------------------------------------------
  // How long the runtime can go without a frame, for a frame loop that sleeps while nothing moves:
  // 0 while anything wants the next frame (input queued, layout to do, a routine waiting a frame or
  // polling a condition, a behaviour or frame service at work), else the seconds to the next timed
  // routine, scheduled call, behaviour's work or caret blink, or kNever.
  [[nodiscard]] double NextFrameDueIn() const;
  // Moves the clock on by time that passed without frames (the loop slept while nothing was due),
  // so the next frame steps an ordinary frame time while timers keep to the wall clock.
  void PassIdleTime(double seconds) { time_ += std::max(0.0, seconds); }

  // Frees what was destroyed now instead of at the end of the frame (for tearing a scene down).
  void FreeDestroyedNow() { FreeDestroyed(); }
  // Where the scene's nodes and components live.
  [[nodiscard]] const SceneMemory& Memory() const { return memory_; }

  // --- Scene -----------------------------------------------------------------------------------
  [[nodiscard]] Node& Root() const { return *root_; }
  [[nodiscard]] Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size);

  // --- Services --------------------------------------------------------------------------------
  [[nodiscard]] const Platform& GetPlatform() const { return platform_; }
  void SetPlatform(const Platform& platform) { platform_ = platform; }
  [[nodiscard]] const TextMetrics& Metrics() const { return *metrics_; }
  // The metrics are observed, not owned; nullptr restores the estimate.
  void SetMetrics(const TextMetrics* metrics);

  // Services stepped once per frame right after input is read (the HTTP client, the tile loader).
  // dueIn says how long the service can go without a frame (see NextFrameDueIn); without it the
  // service wants every frame.
  int AddFrameCallback(std::function<void()> callback, std::function<double()> dueIn = {});
  void RemoveFrameCallback(int id);

  // The user asked for less motion (the platform's setting): transitions are shorter and flings do
  // not glide.
  [[nodiscard]] bool ReducedMotion() const { return reducedMotion_; }
  void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
  // The reader's text size, 1 for the app's own: skinned labels multiply their font sizes by it
  // (skin/text_size.h). The platform sets the one its settings ask for before the scene is built.
  [[nodiscard]] float TextScale() const { return textScale_; }
  void SetTextScale(float scale) { textScale_ = scale; }

  // --- Accessibility ---------------------------------------------------------------------------
  // The screen reader's view of the scene and the keyboard focus.
  [[nodiscard]] AccessibilityMirror& Accessibility() const { return *accessibility_; }

  // --- Input -----------------------------------------------------------------------------------
  [[nodiscard]] InputQueue& Input() { return inputQueue_; }
  // The input of the frame being run.
  [[nodiscard]] const InputFrame& CurrentInput() const { return input_; }
  [[nodiscard]] EventSystem& Events() const { return *eventSystem_; }

  // --- Layout ----------------------------------------------------------------------------------
  // Changes made by the layout pass itself do not ask for another pass (they still change the scene).
  // The whole tree is laid out again: the screen, the fonts or the metrics changed.
  void MarkLayoutDirty() {
    SceneChanges::Note();
    if (!inLayoutPass_) layoutDirty_ = true;
  }
  // The node changed in a way layout sees: its subtree is laid out again, from the highest ancestor
  // that a chain of layout groups ties its size to (each group arranges its children and asks for
  // their size), and nothing else.
  void MarkLayoutDirty(Node& node);
  [[nodiscard]] bool LayoutDirty() const { return layoutDirty_ || !layoutRoots_.empty(); }
  // Lays the subtree out now instead of at the end of the frame.
  void ForceRebuildLayout(Node& node);

  // --- Errors ----------------------------------------------------------------------------------
  // Runs a step of the system; an error it raises is logged and the step abandoned.
  void Guard(const std::function<void()>& step) const;

  // --- Routines and scheduled calls (used through Behaviour) ------------------------------------
  RoutineId StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Behaviour& owner);
  [[nodiscard]] bool IsRoutineRunning(RoutineId id) const;
  void Invoke(Behaviour& owner, const std::string& name, double delaySeconds, std::function<void()> fn);
  void CancelInvoke(const Behaviour& owner, const std::string& name);
  void CancelInvokes(const Behaviour& owner);
  [[nodiscard]] bool IsInvoking(const Behaviour& owner, const std::string& name) const;

 private:
  friend class Node;
  friend class Behaviour;

  struct RunningRoutine {
    const Behaviour* owner = nullptr;
    Routine routine;
    std::unique_ptr<RoutineTask> task;
  };
  struct ScheduledCall {
    const Behaviour* owner = nullptr;
    std::string name;
    double dueTime = 0.0;
    std::uint64_t sequence = 0;
    std::function<void()> fn;
    bool cancelled = false;
  };

  void Register(Behaviour& behaviour);
  void Unregister(Behaviour& behaviour);
  // Takes the behaviour off the list of those that still start or update, and back on when it is
  // shown again and still has either to do.
  void Unlist(Behaviour& behaviour);
  void Relist(Behaviour& behaviour);
  void CloseListGaps();
  void QueueFree(Node& node);
  void UpdateBehaviours();
  void ResumeRoutines();
  void Resume(RunningRoutine& running);
  void RunScheduledCalls();
  void FreeDestroyed();
  void SweepRoutines();
  void RunFrameCallbacks();
  void LayOut(Node& node);
  void LayOutChanged();

  // First, so that it goes last: every node and component lives in it.
  SceneMemory memory_;
  std::uint64_t nodeIds_ = 0;
  Vec2 screenSize_;
  std::unique_ptr<Node> root_;
  Platform platform_;
  EstimatedTextMetrics estimatedMetrics_;
  const TextMetrics* metrics_ = &estimatedMetrics_;
  InputQueue inputQueue_;
  InputFrame input_;
  std::unique_ptr<EventSystem> eventSystem_;
  std::unique_ptr<AccessibilityMirror> accessibility_;
  bool reducedMotion_ = false;
  float textScale_ = 1.0F;
  double time_ = 0.0;
  double deltaTime_ = 0.0;
  std::uint64_t frameCount_ = 0;
  std::uint64_t updatesRun_ = 0;
  int targetFrameRate_ = 60;
  bool layoutDirty_ = true;
  // The subtrees to lay out at the end of the frame (Node::layoutSlot_ is a node's place here; a
  // node freed first leaves its place empty).
  std::vector<Node*> layoutRoots_;
  // What LayOutChanged works through: the roots marked and the outermost of them.
  std::vector<Node*> layingOut_;
  std::vector<Node*> outermostRoots_;
  // Numbers the layouts at the ends of frames (Node::layoutNumber_).
  std::uint64_t layoutNumber_ = 1;
  bool inLayoutPass_ = false;

  // Behaviours that have yet to start or that work every frame, in the order they were added (or
  // shown again, for one that waited hidden).
  std::vector<Behaviour*> behaviours_;
  bool listHasGaps_ = false;
  std::list<RunningRoutine> routines_;
  RoutineId nextRoutineId_ = 1;
  std::vector<ScheduledCall> scheduled_;
  std::uint64_t nextSequence_ = 1;
  struct FrameCallback {
    int id = 0;
    std::function<void()> callback;
    std::function<double()> dueIn;
  };
  std::vector<FrameCallback> frameCallbacks_;
  int nextFrameCallbackId_ = 1;
  std::vector<Node*> nodesToFree_;
  // The behaviours of destroyed subtrees whose destroy hooks run when those are freed, noted as
  // the subtrees were marked so that freeing walks them once.
  std::vector<Behaviour*> destroyHooks_;
  std::vector<Behaviour*> runningHooks_;
  std::vector<Node*> freeRoots_;
  std::vector<std::unique_ptr<Node>> freedNodes_;
  // Nodes whose activity is changing, for Node::UpdateActiveInHierarchy (kept between calls).
  std::vector<Node*> activityChanges_;
};

}  // namespace engine
