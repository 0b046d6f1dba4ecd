#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace game {

/// Work run on the main thread: the action and the object handed to it.
using QueueAction = std::function<void(const std::any& param)>;

/// An entry of the immediate list.
struct NoDelayedQueueItem {
  QueueAction action;
  std::any param;
};

/// An entry of the delayed list.
struct DelayedQueueItem {
  QueueAction action;
  std::any param;
  double time = 0.0;  ///< the game clock, s, at which it becomes due
};

/// The scheduler's main-thread work queue: an immediate list and a delayed list, each under a
/// lock of its own. A post holds only the lock of its list; a drain holds a list's lock only
/// while it moves the entries out, and runs them with no lock held, so an action may post
/// again (a later drain takes it; a due delayed entry posted by an immediate action is taken
/// by the same drain). Shared by the scheduler and the network's event handlers, which may
/// outlive it.
class MainThreadQueue {
 public:
  /// Posts `action` with `param`, at once when `time` is 0, else `time` seconds of game clock
  /// after the clock of the latest drain (a negative time is due at once, on the delayed
  /// list). Any thread.
  void Post(QueueAction action, std::any param, float time = 0.0f);
  /// Main thread: sets the clock to `gameClock` (s), runs the immediate entries in posting
  /// order, then the delayed entries due by then in list order.
  void Drain(double gameClock);
  /// The clock posts count from before the first drain (a scheduler made mid-run).
  void SetClock(double gameClock) { clock_.store(gameClock); }

 private:
  std::mutex noDelayLock_;
  std::vector<NoDelayedQueueItem> listNoDelayActions_;  // under noDelayLock_
  std::mutex delayedLock_;
  std::vector<DelayedQueueItem> listDelayedActions_;  // under delayedLock_
  // The entries taken by one drain; kept, so their storage is reused.
  std::vector<NoDelayedQueueItem> currentActions_;
  std::vector<DelayedQueueItem> currentDelayed_;
  std::atomic<double> clock_{0.0};
};

}  // namespace game
