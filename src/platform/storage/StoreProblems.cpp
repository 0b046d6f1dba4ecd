#include "platform/storage/StoreProblems.h"

#include <cstdio>

namespace platform {

void PrintStoreProblem(const ContentError& problem) {
  std::fprintf(stderr, "save: %s\n", problem.ToString().c_str());
}

void StoreProblems::SetSink(StoreProblemSink sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

void StoreProblems::Report(const std::string& key, const std::string& message) {
  StoreProblemSink sink;
  {
    std::lock_guard lock(mutex_);
    if (!reported_.insert(key).second) return;
    sink = sink_;
  }
  // Outside the lock, so a sink may use the store again.
  if (sink) sink(ContentError{key, "", "", message});
}

}  // namespace platform
