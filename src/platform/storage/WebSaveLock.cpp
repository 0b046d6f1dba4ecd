#include "platform/storage/SaveLock.h"

namespace platform {

// The page's tabs share one localStorage, which takes each value whole: nothing to lock.
std::unique_ptr<SaveLock> SaveLock::Take(const std::filesystem::path& /*saveDirectory*/,
                                         std::string& /*error*/) {
  return std::unique_ptr<SaveLock>(new SaveLock(-1));
}

SaveLock::~SaveLock() = default;

}  // namespace platform
