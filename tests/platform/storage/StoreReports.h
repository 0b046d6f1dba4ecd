#pragma once

// What a store tells of the save it found: the problems through its sink, and the files it set
// aside.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/StoreProblems.h"

namespace test {

/// Collects the problems a store reports, in order.
struct Reported {
  std::vector<platform::ContentError> problems;
  platform::StoreProblemSink Sink() {
    return [this](const platform::ContentError& e) { problems.push_back(e); };
  }
  /// Every problem, one a line.
  [[nodiscard]] std::string All() const {
    std::string s;
    for (const auto& p : problems) s += p.ToString() + "\n";
    return s;
  }
};

/// The saves kept aside in `dir` as they were found ("cortado.db.broken-<UTC time>").
inline std::vector<std::filesystem::path> SetAside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("cortado.db.broken-"))
      found.push_back(entry.path());
  return found;
}

}  // namespace test
