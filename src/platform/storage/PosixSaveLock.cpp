/*
 * Takes an exclusive flock on a file in the save folder and holds it for as long as the descriptor
 * stays open in the SaveLock.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/storage/SaveLock.h"

namespace platform {

std::unique_ptr<SaveLock> SaveLock::Take(const std::filesystem::path& saveDirectory,
                                         std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(saveDirectory, ec);
  const std::filesystem::path file = saveDirectory / "cortado.lock";
  // O_CLOEXEC keeps the descriptor from a program this process starts, which would otherwise hold
  // the lock on after the game ends.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::unique_ptr<SaveLock>(new SaveLock(-1));
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read before pread and close, which may overwrite errno.
    const bool held = errno == EWOULDBLOCK;
    char pid[32] = {};
    const ssize_t got = pread(fd, pid, sizeof pid - 1, 0);
    close(fd);
    if (!held) return std::unique_ptr<SaveLock>(new SaveLock(-1));
    error = "is in use by another game";
    if (got > 0) error += " (process " + std::string(pid, static_cast<std::size_t>(got)) + ")";
    return nullptr;
  }
  // Who holds it, for the message of a game that finds it held.
  const std::string self = std::to_string(getpid());
  // Emptied first: writing 1234 over an old 98765 would otherwise leave 12345.
  if (ftruncate(fd, 0) != 0 || pwrite(fd, self.data(), self.size(), 0) < 0) {
    // The lock holds without its note.
  }
  return std::unique_ptr<SaveLock>(new SaveLock(fd));
}

SaveLock::~SaveLock() {
  if (file_ >= 0) close(file_);  // ends the lock
}

}  // namespace platform
