// The frame loop on a clock of its own: it sleeps while nothing is due, wakes for timers, input and
// work that wants frames, and keeps the runtime's clock on the wall clock's.
#include "engine/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/runtime.h"
#include "engine/testing/doubles/fake_frame_host.h"
#include "engine/widgets.h"

namespace engine {
namespace {

using testing::FakeFrameHost;

class Owner : public Behaviour {
 public:
  Routine WaitUntil(std::function<bool()> condition) {
    auto holds = std::move(condition);
    co_await Until{holds};
  }
  Routine Sleeping(double seconds, std::vector<double>& woke) {
    co_await Seconds{seconds};
    woke.push_back(GetRuntime().Time());
  }
};

class FrameLoopTest : public ::testing::Test {
 protected:
  // Runs the loop until the host's clock reaches the time.
  void RunUntil(double time) {
    loop.Run(host, [&] { return host.Now() < time; });
  }
  // Whether the runtime's clock is within a frame of the wall clock.
  [[nodiscard]] bool ClocksAgree() const { return std::abs(runtime.Time() - host.Now()) < runtime.FrameTime(); }

  Runtime runtime;
  Owner& owner = runtime.Root().CreateChild("Owner").AddComponent<Owner>();
  // Set by a test: whether a frame shows something new.
  std::function<bool()> shows = [] { return false; };
  FakeFrameHost host{[this](double step) {
    runtime.Step(step);
    return shows();
  }};
  FrameLoop loop{runtime};
};

TEST_F(FrameLoopTest, AnIdleRuntimeSleepsASecondAtATimeAndWakesForItsTimersOnTime) {
  std::vector<double> called;
  std::vector<double> woke;
  owner.Invoke("Later", 2.5, [&] { called.push_back(host.Now()); });
  owner.StartRoutine(owner.Sleeping(6.2, woke));
  RunUntil(10.0);
  EXPECT_LE(loop.Frames(), 14U) << "ten seconds, a wake-up a second and one for each timer";
  ASSERT_EQ(called.size(), 1U);
  EXPECT_NEAR(called[0], 2.5, 2 * runtime.FrameTime());
  ASSERT_EQ(woke.size(), 1U);
  EXPECT_NEAR(woke[0], 6.2, 2 * runtime.FrameTime());
  EXPECT_TRUE(ClocksAgree());
  for (const double step : host.steps) EXPECT_LE(step, runtime.FrameTime() + 1e-9) << "no frame steps a sleep";
}

TEST_F(FrameLoopTest, WorkThatWantsFramesKeepsTheTargetRateUntilItIsDone) {
  bool done = false;
  double begin = 0.0;
  struct Case {
    std::string what;
    std::function<void()> start;
  };
  const std::vector<Case> cases{
      {"a routine polling a condition", [&] { owner.StartRoutine(owner.WaitUntil([&] { return done; })); }},
      {"a clip playing",
       [&] {
         auto& clips = runtime.Root().CreateChild("Clips").AddComponent<Animation>();
         clips.AddClip(AnimationClip{"Long", 2.0F, {}, {}}.Track(ClipProperty::ScaleX, {{0, 0}, {2.0F, 1}}));
         clips.Play("Long");
       }},
      {"a frame service without a word on its work",
       [&] {
         const int id = runtime.AddFrameCallback([] {});
         owner.Invoke("Remove", 2.0, [this, id] { runtime.RemoveFrameCallback(id); });
       }},
      {"a picture shown new every frame", [&] { shows = [&] { return host.Now() < begin + 2.0; }; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    begin = host.Now();
    done = false;
    host.At(begin + 2.0, [&] { done = true; });
    c.start();
    RunUntil(begin + 8.0);
    const std::size_t busy = host.FramesBetween(begin + 0.2, begin + 1.8);
    EXPECT_GE(busy, 90U) << "1.6 s at 60 frames a second";
    EXPECT_LE(host.FramesBetween(begin + 3.0, begin + 8.0), 7U) << "asleep once the work is done";
    shows = [] { return false; };
  }
}

TEST_F(FrameLoopTest, InputEndsASleepAndTheFrameItWakesStepsAnOrdinaryFrame) {
  RunUntil(3.0);
  host.At(5.3, [&] { runtime.Input().PointerDown(0, {10, 10}); });
  RunUntil(6.0);
  const auto woken = std::find_if(host.frameStarts.begin(), host.frameStarts.end(), [](double t) { return t >= 5.3; });
  ASSERT_NE(woken, host.frameStarts.end());
  EXPECT_LT(*woken - 5.3, runtime.FrameTime()) << "the tap is seen in the next frame";
  const auto index = static_cast<std::size_t>(woken - host.frameStarts.begin());
  EXPECT_LE(host.steps[index], runtime.FrameTime() + 1e-9);
  EXPECT_TRUE(ClocksAgree());
}

TEST_F(FrameLoopTest, AFocusedFieldWakesTheLoopForEachBlinkOfItsCaret) {
  Node& field = runtime.Root().CreateChild("Field");
  auto& input = field.AddComponent<InputField>();
  input.textComponent = &field.CreateChild("Text").AddComponent<Text>();
  runtime.Events().SetFocused(&input);
  RunUntil(10.0);
  const std::size_t frames = host.FramesBetween(2.0, 10.0);
  EXPECT_GE(frames, 16U) << "two blinks a second";
  EXPECT_LE(frames, 20U);
}

}  // namespace
}  // namespace engine
