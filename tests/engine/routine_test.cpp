// Resumable routines: first step inline, the waits, nesting, and death with their owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

// Writes its steps into a journal that outlives it, so a test can read them after the owner went.
class Owner : public Behaviour {
 public:
  explicit Owner(std::vector<std::string>& journal) : steps(journal) {}
  std::vector<std::string>& steps;

  // Everything up to the first wait runs in the starting call. With 2 frames that writes "begin",
  // then "frame" in the first Step, and "frame" and "end" together in the second, as nothing waits
  // after the last one.
  Routine Counting(int frames) {
    steps.push_back("begin");
    for (int i = 0; i < frames; ++i) {
      co_await NextFrame{};
      steps.push_back("frame");
    }
    steps.push_back("end");
  }
  Routine Waiting(double seconds) {
    steps.push_back("wait");
    co_await Seconds{seconds};
    steps.push_back("woke");
  }
  // Awaiting another routine runs it at once up to its own first wait, so "outer" and "wait" are
  // both written in the starting call. The outer one resumes in the same frame in which the inner
  // one ends.
  Routine Outer() {
    steps.push_back("outer");
    co_await Waiting(0.5);
    steps.push_back("outer after inner");
  }
  // The wait comes first so that the exception is raised inside a later Step and not inside the
  // call that starts the routine.
  Routine Failing() {
    co_await NextFrame{};
    throw std::runtime_error("Menu with no Canvas");
  }
};

struct Fixture : ::testing::Test {
  std::vector<std::string> journal;
  Runtime runtime;
  // Members are built in the order they are declared, and this one needs both the journal and the
  // runtime, so it must stay last.
  Owner& owner = runtime.Root().CreateChild("owner").AddComponent<Owner>(journal);
};

TEST_F(Fixture, TheFirstStepRunsInsideTheStartingCallAndThenOncePerFrame) {
  owner.StartRoutine(owner.Counting(2));
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"begin"}));
  runtime.Step(0.016);
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"begin", "frame"}));
  runtime.Step(0.016);
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"begin", "frame", "frame", "end"}));
}

TEST_F(Fixture, SecondsResumeAtTheFirstFrameAtOrAfterTheWakeTimeAndNestedRoutinesReturn) {
  owner.StartRoutine(owner.Outer());
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"outer", "wait"}));
  // Two steps of 0.25 add up to exactly 0.5 in binary, so the second lands right on the wake time
  // and shows that reaching it is enough.
  runtime.Step(0.25);
  EXPECT_EQ(owner.steps.size(), 2U);
  runtime.Step(0.25);
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"outer", "wait", "woke", "outer after inner"}));
}

TEST_F(Fixture, UntilIsTestedOncePerFrame) {
  bool ready = false;
  int tests = 0;
  // The lambda captures nothing and takes what it needs as parameters. The closure is a temporary
  // that is gone after this statement, whereas parameters live on in the suspended routine.
  owner.StartRoutine([](Owner& o, bool& flag, int& count) -> Routine {
    co_await Until{[&] {
      ++count;
      return flag;
    }};
    o.steps.push_back("ready");
  }(owner, ready, tests));
  runtime.Step(0.016);
  runtime.Step(0.016);
  // Two steps, two tests: the starting call only reaches the wait and does not try the condition
  // itself.
  EXPECT_EQ(tests, 2);
  ready = true;
  runtime.Step(0.016);
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"ready"}));
}

TEST_F(Fixture, AConditionMayOwnWhatItCaptures) {
  auto token = std::make_shared<int>(0);
  // The pointer is taken by value, so the routine holds a share of its own, and the condition's
  // capture adds another. Both must be released once the routine ends, which the count of 1 at the
  // end checks.
  owner.StartRoutine([](Owner& o, std::shared_ptr<int> t) -> Routine {
    auto ready = [t] { return *t > 0; };
    co_await Until{ready};
    o.steps.push_back("ready");
  }(owner, token));
  runtime.Step(0.016);
  *token = 1;
  runtime.Step(0.016);
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"ready"}));
  EXPECT_EQ(token.use_count(), 1) << "the routine and its condition let go of what they held";
}

TEST_F(Fixture, ARoutineDiesWhenItsOwnerIsHiddenOrDestroyed) {
  // The routine is ended by the hiding itself, before any frame runs, so its id stops counting as
  // running at once.
  const RoutineId hiddenId = owner.StartRoutine(owner.Counting(5));
  owner.GetNode().SetActive(false);
  EXPECT_FALSE(runtime.IsRoutineRunning(hiddenId));
  owner.GetNode().SetActive(true);
  runtime.RunFor(0.2);
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"begin"})) << "showing the owner again does not revive it";

  owner.steps.clear();
  owner.StartRoutine(owner.Counting(5));
  owner.GetNode().Destroy();
  runtime.RunFor(0.2);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
}

TEST_F(Fixture, AHiddenOwnerStartsNothingAndAFailingRoutineIsLogged) {
  LogCapture log;
  owner.StartRoutine(owner.Failing());
  runtime.Step(0.016);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Menu with no Canvas"));

  owner.GetNode().SetActive(false);
  // The routine object is made, but its body never begins: the id is 0 and not even "begin" is
  // written.
  EXPECT_EQ(owner.StartRoutine(owner.Counting(1)), 0U);
  EXPECT_TRUE(owner.steps.empty());
}

}  // namespace
}  // namespace engine
