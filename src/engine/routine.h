// Resumable routines as C++20 coroutines. A routine is a function returning Routine that uses
//   co_await NextFrame{};                 // resume in the next frame
//   co_await Seconds{1.0};                // resume at the first frame at least 1 s later
//   co_await Until{[&] { return ...; }};  // resume at the first frame the test holds
//   co_await OtherRoutine();              // run another routine to its end
// A behaviour starts it with StartRoutine; the first step runs inside that call. The runtime
// resumes routines once per frame, after the behaviours' updates.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// What the innermost suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, Until };
  Kind kind = Kind::None;
  double wakeTime = 0.0;
  std::unique_ptr<std::function<bool()>> until;
};

// State shared by a routine and all the routines it awaits; owned by the runtime.
struct RoutineTask {
  RoutineId id = 0;
  std::coroutine_handle<> leaf;  // the frame to resume
  RoutineWait wait;
  std::uint64_t suspendedFrame = 0;
  const double* clock = nullptr;              // the runtime's time, for Seconds
  const std::uint64_t* frameCounter = nullptr;  // the runtime's frame count
  bool done = false;
  bool cancelled = false;
  std::exception_ptr error;
};

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.task != nullptr) {
          p.task->done = true;
          if (p.error) p.task->error = p.error;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }
  [[nodiscard]] Handle GetHandle() const { return handle_; }

  // Awaiting a routine runs it inside the awaiting one, which resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
    handle_.promise().task = awaiting.promise().task;
    handle_.promise().continuation = awaiting;
    return handle_;
  }
  void await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
// Records the wait on the routine's task; the runtime resumes the routine when it is over.
// A Seconds wait carries its delay, which parking turns into a wake time.
void ParkOnTask(RoutineTask& task, std::coroutine_handle<> leaf, RoutineWait wait);
inline void Park(std::coroutine_handle<Routine::promise_type> h, RoutineWait wait) {
  ParkOnTask(*h.promise().task, h, std::move(wait));
}
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::Park(h, RoutineWait{RoutineWait::Kind::NextFrame, 0.0, {}});
  }
  void await_resume() const noexcept {}
};

struct Seconds {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::Park(h, RoutineWait{RoutineWait::Kind::Seconds, seconds, {}});
  }
  void await_resume() const noexcept {}
};

// g++ 12 copies the temporaries of a co_await expression and destroys both copies, so an awaiter
// must own nothing: the condition lives on the heap from construction and its ownership passes to
// the routine's task when the routine suspends. Until is only for co_await. The same compiler fault
// hits a lambda written inside the co_await: one that captures an owner (a shared_ptr, a string by
// value) must be named first, `auto ready = [token] {...}; co_await Until{ready};`.
struct Until {
  template <class Condition>
  explicit Until(Condition condition) : condition_(new std::function<bool()>(std::move(condition))) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::Park(h, RoutineWait{RoutineWait::Kind::Until, 0.0, std::unique_ptr<std::function<bool()>>(condition_)});
  }
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* condition_;
};

}  // namespace engine
