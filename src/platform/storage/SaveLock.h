#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

/// Keeps other games off a save folder while it lives: two games playing one save would each
/// overwrite the other's progress. Main thread.
class SaveLock {
 public:
  /// Takes `saveDirectory` (made when missing) for this process; nothing, with the reason in
  /// `error` naming the process that has it, when another game holds it. Where no lock can be
  /// taken at all (a folder that cannot be written) it is granted: the save then says what is
  /// wrong. Desktop: an advisory lock on "cortado.lock" in the folder, which ends with the
  /// process however it ends; the browser: always granted.
  static std::unique_ptr<SaveLock> Take(const std::filesystem::path& saveDirectory,
                                        std::string& error);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  explicit SaveLock(int file) : file_(file) {}
  [[maybe_unused]] int file_ = -1;  ///< the open lock file, or -1 (the browser's takes none)
};

}  // namespace platform
