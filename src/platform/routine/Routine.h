#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::coro
#endif

namespace platform {

/// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Nested };

/// A timed routine: a coroutine started on a component with Component::StartRoutine.
/// Inside, `co_await WaitForSeconds{s}`, `co_await NextFrame{}`, `co_await EndOfFrame{}` or
/// `co_await OtherRoutine()` (runs it to its end first). Frames are recycled: a steady stream
/// of routines allocates nothing once the first of each size has been made.
class Routine {
 public:
  struct promise_type {
    /// A frame from the recycled ones of its size class (main thread only).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    WaitKind wait = WaitKind::None;
    double seconds = 0.0;
    coro::coroutine_handle<promise_type> child;   // the nested routine being awaited, owned
    coro::coroutine_handle<promise_type> parent;  // who awaits this one

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      DestroyChain(handle_);
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { DestroyChain(handle_); }

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }
  [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }

  /// Destroys a routine frame and every nested routine it is waiting on.
  static void DestroyChain(Handle h) {
    while (h) {
      Handle child = h.promise().child;
      h.destroy();
      h = child;
    }
  }

  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Handle parent) noexcept {
      child.promise().parent = parent;
      parent.promise().child = child;
      parent.promise().wait = WaitKind::Nested;
    }
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

 private:
  Handle handle_;
};

template <WaitKind Kind>
struct WaitAwaiter {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Resumes on the first frame whose game clock is at least `seconds` after the end of this
/// frame's clock; never in the frame it was awaited. Stands still while the time scale is 0.
struct WaitForSeconds : WaitAwaiter<WaitKind::Seconds> {
  explicit WaitForSeconds(double s) : WaitAwaiter{s} {}
};
/// Like WaitForSeconds, in real time (goes on at time scale 0).
struct WaitForSecondsRealtime : WaitAwaiter<WaitKind::RealSeconds> {
  explicit WaitForSecondsRealtime(double s) : WaitAwaiter{s} {}
};
/// Resumes in the routine phase of the next frame.
struct NextFrame : WaitAwaiter<WaitKind::NextFrame> {};
/// Resumes after this frame's drawing (the same frame when awaited before that point).
struct EndOfFrame : WaitAwaiter<WaitKind::EndOfFrame> {};

/// Names a started routine; stays safe to stop after the routine has ended (then it does nothing).
struct RoutineHandle {
  std::uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
};

}  // namespace platform
