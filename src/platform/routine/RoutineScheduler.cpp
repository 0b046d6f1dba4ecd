/*
 * Runs routines from their start to their end, one entry for each root coroutine. Start runs the
 * body up to its first real wait; after that ResumeFrame and ResumeEndOfFrame pick the entries
 * that are due and pass them to Resume, which drives the innermost nested routine and records its
 * next wait. Stopped entries stay in the vector until Compact erases them, which happens only when
 * iterating_ is back at 0, so indices and lookups hold while routines start or stop others.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/time/Time.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_) Routine::DestroyChain(e.root);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, const Time& time) {
  // An empty routine gets serial 0, a handle that tests false.
  if (!routine.Valid()) return {};
  Entry entry;
  entry.serial = nextSerial_++;
  entry.owner = &owner;
  entry.root = routine.Release();
  entries_.push_back(entry);
  const RoutineHandle handle{entry.serial};
  // Resume by serial: the vector may grow while the routine runs.
  ++iterating_;
  Resume(entries_.back(), time);
  --iterating_;
  if (iterating_ == 0) Compact();
  return handle;
}

void RoutineScheduler::Resume(Entry& entry, const Time& time) {
  // `entry` may move if the routine starts another one; keep the serial and look it up again.
  const std::uint64_t serial = entry.serial;
  auto find = [&]() -> Entry* {
    for (Entry& e : entries_)
      if (e.serial == serial) return &e;
    return nullptr;
  };
  Entry* e = &entry;
  e->running = true;
  for (;;) {
    // Only the innermost routine can go on. If A awaits B, the first pass resumes A, which links B
    // as its child; the next pass finds B here and resumes it. Once B is done, the pass after that
    // resumes A.
    Routine::Handle current = e->root;
    while (current.promise().child) current = current.promise().child;
    current.promise().wait = WaitKind::None;
    current.resume();
    e = find();
    // The routine stopped itself, directly or through a call it made. Its frame could not be
    // destroyed while it ran, so that happens in Finish below.
    if (e->stopped) break;
    if (current.done()) {
      Routine::Handle parent = current.promise().parent;
      if (!parent) break;
      // Unlink before destroying, or the next walk down the chain would step into a freed frame.
      parent.promise().child = {};
      current.destroy();
      continue;  // the awaiting routine goes on at once
    }
    if (current.promise().wait == WaitKind::Nested) continue;  // start the nested one now
    Schedule(*e, current, time);
    break;
  }
  e->running = false;
  if (e->stopped || e->root.done()) Finish(*e);
}

void RoutineScheduler::Schedule(Entry& entry, Routine::Handle current, const Time& time) {
  entry.wait = current.promise().wait;
  entry.frame = time.frameCount;
  // The wait counts from this frame's clock: 0.5 seconds awaited at time 2.0 wakes on the first
  // frame at 2.5 or later.
  if (entry.wait == WaitKind::Seconds) entry.wakeAt = time.time + current.promise().seconds;
  if (entry.wait == WaitKind::RealSeconds)
    entry.wakeAt = time.unscaledTime + current.promise().seconds;
  // A bare co_await of something unknown would leave it waiting for ever; treat as next frame.
  if (entry.wait == WaitKind::None) entry.wait = WaitKind::NextFrame;
}

void RoutineScheduler::Finish(Entry& entry) {
  Routine::DestroyChain(entry.root);
  entry.root = {};
  entry.stopped = true;
  needsCompaction_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (Entry& e : entries_) {
    if (e.serial != handle.serial || e.stopped) continue;
    e.stopped = true;
    // A running routine is only marked here, since destroying a coroutine that isn't suspended is
    // undefined; Resume finishes it after it next suspends.
    if (!e.running) Finish(e);
    return;
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry& e : entries_) {
    if (e.owner != &owner || e.stopped) continue;
    e.stopped = true;
    if (!e.running) Finish(e);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  // A routine that has stopped itself counts as not running at once, even while its body is still
  // executing.
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.serial == handle.serial && !e.stopped; });
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::ResumeFrame(const Time& time) {
  ++iterating_;
  // Only routines that existed when the phase began; index-based since starts append.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.stopped && e.wait == WaitKind::NextFrame && e.frame < time.frameCount) Resume(e, time);
  }
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    // A routine resumed by the loop above that now waits for seconds carries this frame's number,
    // so even a wait of 0 holds until a later frame.
    if (e.stopped || e.frame >= time.frameCount) continue;
    const bool due = (e.wait == WaitKind::Seconds && time.time >= e.wakeAt) ||
                     (e.wait == WaitKind::RealSeconds && time.unscaledTime >= e.wakeAt);
    if (due) Resume(e, time);
  }
  --iterating_;
  if (iterating_ == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame(const Time& time) {
  ++iterating_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    // No frame check here, so a wait begun earlier in this frame ends now. A routine that awaits
    // EndOfFrame again is not revisited by this loop and waits for the next call.
    if (!e.stopped && e.wait == WaitKind::EndOfFrame) Resume(e, time);
  }
  --iterating_;
  if (iterating_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  if (!needsCompaction_) return;
  std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running; });
  needsCompaction_ = false;
}

}  // namespace platform
