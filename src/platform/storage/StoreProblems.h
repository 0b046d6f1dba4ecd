#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "platform/scene/ContentError.h"

namespace platform {

/// Where a store reports saves it could not read: a broken record, a database moved aside.
/// The game writes no log lines itself, so the composition root decides where these go.
using StoreProblemSink = std::function<void(const ContentError&)>;

/// The default sink: one line on stderr.
void PrintStoreProblem(const ContentError& problem);

/// Reports each save key's problem once per store. Any thread.
class StoreProblems {
 public:
  explicit StoreProblems(StoreProblemSink sink = PrintStoreProblem) : sink_(std::move(sink)) {}

  /// Routes later reports to `sink` (an empty sink drops them).
  void SetSink(StoreProblemSink sink);
  /// Reports `message` about save key `key` unless that key was already reported.
  void Report(const std::string& key, const std::string& message);

 private:
  std::mutex mutex_;
  StoreProblemSink sink_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
