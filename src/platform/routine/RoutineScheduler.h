#pragma once

#include <cstdint>
#include <vector>

#include "platform/routine/Routine.h"

namespace platform {

class Component;
struct Time;

/// Owns the running routines of one world and resumes them in the frame's routine phases.
/// Main thread only.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Runs the routine up to its first wait; returns a handle even if it already finished.
  RoutineHandle Start(Component& owner, Routine routine, const Time& time);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
  [[nodiscard]] std::size_t RunningCount() const;

  /// Routine phase: those waiting for the next frame, then those waiting for seconds.
  void ResumeFrame(const Time& time);
  /// After drawing: those waiting for the end of the frame.
  void ResumeEndOfFrame(const Time& time);

 private:
  struct Entry {
    std::uint64_t serial = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    WaitKind wait = WaitKind::None;
    std::uint64_t frame = 0;  // frame in which the current wait began
    double wakeAt = 0.0;      // clock value for the seconds waits
    bool running = false;     // inside resume: destruction must wait
    bool stopped = false;
  };

  void Resume(Entry& entry, const Time& time);
  void Schedule(Entry& entry, Routine::Handle current, const Time& time);
  void Finish(Entry& entry);
  void Compact();

  std::vector<Entry> entries_;  // in start order
  std::uint64_t nextSerial_ = 1;
  int iterating_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace platform
