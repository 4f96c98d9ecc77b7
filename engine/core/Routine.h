#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

/// Suspends a routine until N seconds of scaled game time have passed.
struct WaitForSeconds {
  float seconds = 0;
};
/// Suspends a routine until the next frame's routine step.
struct WaitForNextFrame {};
/// Suspends a routine until the predicate holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> predicate;
};

/// A timed routine written as a C++20 coroutine:
///   eng::Routine Blink() { co_await eng::WaitForSeconds{0.5f}; ... }
/// Started with Component::StartRoutine; resumed by the frame loop after Update; stopped
/// when its owner object is deactivated or destroyed.
class Routine {
 public:
  enum class WaitKind { None, Seconds, NextFrame, Until };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    float resumeAt = 0;      // scaled time at which a Seconds wait ends
    int suspendedFrame = 0;  // frame in which the routine last suspended
    std::function<bool()> until;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForNextFrame);
    std::suspend_always await_transform(WaitUntil w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Release();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Release(); }

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Detach() { return std::exchange(handle_, {}); }

 private:
  void Release() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Names a started routine so that it can be stopped; 0 is none.
using RoutineId = uint64_t;

}  // namespace eng
