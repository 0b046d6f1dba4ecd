/*
 * Hands work from any thread to the draining one: posts append under a list's lock, and a drain
 * takes entries out under it, then runs them unlocked.
 */
#include "ads/MainThreadQueue.h"

#include <utility>

namespace game {

void MainThreadQueue::Post(QueueAction action, std::any param, float time) {
  if (time == 0.0f) {
    std::lock_guard<std::mutex> held(noDelayLock_);
    listNoDelayActions_.push_back({std::move(action), std::move(param)});
    return;
  }
  // With the last drain at clock 12, a 5 s post falls due at 17.
  const double due = clock_.load() + time;
  std::lock_guard<std::mutex> held(delayedLock_);
  listDelayedActions_.push_back({std::move(action), std::move(param), due});
}

void MainThreadQueue::Drain(double gameClock) {
  clock_.store(gameClock);
  {
    std::lock_guard<std::mutex> held(noDelayLock_);
    std::swap(currentActions_, listNoDelayActions_);  // both lists keep their storage
  }
  for (const NoDelayedQueueItem& item : currentActions_)
    if (item.action) item.action(item.param);
  currentActions_.clear();

  {
    std::lock_guard<std::mutex> held(delayedLock_);
    std::size_t kept = 0;  // the entries not due close up in list order
    for (std::size_t i = 0; i < listDelayedActions_.size(); ++i) {
      DelayedQueueItem& item = listDelayedActions_[i];
      // For entries due, later, later, the second moves to slot 0 and the third to slot 1, and the
      // resize drops the tail; the index test avoids moving an entry onto itself.
      if (item.time <= gameClock)
        currentDelayed_.push_back(std::move(item));
      else if (kept++ != i)
        listDelayedActions_[kept - 1] = std::move(item);
    }
    listDelayedActions_.resize(kept);
  }
  for (const DelayedQueueItem& item : currentDelayed_)
    if (item.action) item.action(item.param);
  currentDelayed_.clear();
}

}  // namespace game
