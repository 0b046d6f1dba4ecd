#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

/// A `void()` callable stored inside the tween itself, so that starting a tween with callbacks
/// never touches the heap. Captures up to `Capacity` bytes (a few handles and a `this`); a
/// larger capture fails to compile rather than allocating. Move-only. Main thread only.
class TweenCallback {
 public:
  static constexpr std::size_t Capacity = 48;  ///< bytes of captured state

  TweenCallback() = default;
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, TweenCallback> && std::is_invocable_v<std::decay_t<F>&>)
      TweenCallback(F&& f) {  // NOLINT: converts from any lambda, like std::function
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= Capacity,
                  "tween callback captures too much: capture handles or an index");
    static_assert(alignof(Fn) <= alignof(std::max_align_t));
    new (storage_) Fn(std::forward<F>(f));
    ops_ = &OpsFor<Fn>;
  }
  TweenCallback(TweenCallback&& other) noexcept { MoveFrom(other); }
  TweenCallback& operator=(TweenCallback&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  TweenCallback(const TweenCallback&) = delete;
  TweenCallback& operator=(const TweenCallback&) = delete;
  ~TweenCallback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() { ops_->call(storage_); }
  void Reset() {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    void (*call)(void*);
    void (*move)(void* to, void* from);
    void (*destroy)(void*);
  };
  template <class Fn>
  static constexpr Ops OpsFor{
      [](void* f) { (*static_cast<Fn*>(f))(); },
      [](void* to, void* from) { new (to) Fn(std::move(*static_cast<Fn*>(from))); },
      [](void* f) { static_cast<Fn*>(f)->~Fn(); },
  };

  void MoveFrom(TweenCallback& other) {
    if (!other.ops_) return;
    other.ops_->move(storage_, other.storage_);
    ops_ = other.ops_;
    other.Reset();
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace platform
