#pragma once

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/adnet/AdNetwork.h"

namespace test {

/// Records the events of ads as "name:event" lines, from whatever thread raises them.
class AdEventLog {
 public:
  /// Handlers for every event of the ad called `name`.
  platform::AdEvents For(const std::string& name) {
    platform::AdEvents e;
    e.loaded = [this, name] { Add(name + ":loaded"); };
    e.failedToLoad = [this, name](const std::string& reason) { Add(name + ":failed " + reason); };
    e.opening = [this, name] { Add(name + ":opening"); };
    e.userEarnedReward = [this, name] { Add(name + ":earned"); };
    e.closed = [this, name] { Add(name + ":closed"); };
    return e;
  }

  /// The lines so far, emptied.
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> held(lock_);
    return std::exchange(lines_, {});
  }
  [[nodiscard]] std::set<std::thread::id> Threads() {
    std::lock_guard<std::mutex> held(lock_);
    return threads_;
  }

 private:
  void Add(std::string line) {
    std::lock_guard<std::mutex> held(lock_);
    lines_.push_back(std::move(line));
    threads_.insert(std::this_thread::get_id());
  }

  std::mutex lock_;
  std::vector<std::string> lines_;
  std::set<std::thread::id> threads_;
};

using Lines = std::vector<std::string>;

}  // namespace test
