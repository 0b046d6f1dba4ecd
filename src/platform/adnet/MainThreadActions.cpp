/*
 * Swaps two lists under the lock and runs the actions outside it, so an action may itself call
 * Post.
 */
#include "platform/adnet/MainThreadActions.h"

#include <utility>

namespace platform {

void MainThreadActions::Post(std::function<void()> action) {
  std::lock_guard<std::mutex> held(lock_);
  posted_.push_back(std::move(action));
}

void MainThreadActions::RunPosted() {
  {
    std::lock_guard<std::mutex> held(lock_);
    if (posted_.empty()) return;
    std::swap(running_, posted_);
  }
  // An action must not call RunPosted, which could swap the list being walked.
  for (auto& action : running_)
    if (action) action();
  running_.clear();
}

}  // namespace platform
