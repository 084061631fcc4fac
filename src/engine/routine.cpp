/*
 * Writes a suspending coroutine's handle, wait and frame number onto its task, where the runtime
 * finds them.
 */
#include "engine/routine.h"

namespace engine::detail {

void ParkOnTask(RoutineTask& task, std::coroutine_handle<> leaf, RoutineWait wait) {
  task.leaf = leaf;
  if (wait.kind == RoutineWait::Kind::Seconds) wait.wakeTime += *task.clock;
  task.wait = std::move(wait);
  // ResumeRoutines skips a task suspended in the current frame, so it cannot resume twice in one.
  task.suspendedFrame = *task.frameCounter;
}

}  // namespace engine::detail
