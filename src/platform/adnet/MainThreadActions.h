#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

/// Actions sent to the main thread from any thread, run there by the network's frame turn.
class MainThreadActions {
 public:
  /// Any thread.
  void Post(std::function<void()> action);
  /// Main thread: runs what was posted before the call, in posting order, with no lock held;
  /// an action posted meanwhile waits for the next call.
  void RunPosted();

 private:
  std::mutex lock_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;  // reused: no allocation once warmed up
};

}  // namespace platform
