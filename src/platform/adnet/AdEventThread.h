#pragma once

#include <functional>
#include <memory>

namespace platform {

/// Where a network raises its events. On the desktop a worker thread of its own raises them in
/// the order they were posted, as a real network's callbacks arrive; the browser build has no
/// threads, so there the frame raises them (Tick).
class AdEventThread {
 public:
  AdEventThread();
  /// Events not raised yet are dropped; the worker is joined.
  ~AdEventThread();
  AdEventThread(const AdEventThread&) = delete;
  AdEventThread& operator=(const AdEventThread&) = delete;

  /// Queues `event` to be raised. Any thread.
  void Post(std::function<void()> event);
  /// The frame's turn: the browser raises the queued events here; the desktop's worker needs none.
  void Tick();
  /// Returns once every event posted so far has been raised (headless runs wait, so that each
  /// frame sees the same events whatever the threads do).
  void WaitIdle();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
