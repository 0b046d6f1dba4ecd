#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"

namespace platform {

struct TweenLaneFrame;

/// A top-level tween or sequence of a TweenSystem, in start order. A float tween with nothing
/// unusual set (a lerp, one loop, playing forwards, past its delay) carries all it needs here
/// and takes the short path while midway: one dense record, no slot, no liveness check while
/// no object anywhere has been removed. A fresh one (put here when made, not started yet)
/// takes its start value on its first frame here too. Internal to TweenSystem; kept here so
/// that each float writer compiles its own loop over it (see TweenLaneLoops). Main thread only.
struct TweenLane {
  /// A float writer's loop: advances lanes from `first` (see AdvanceEach); `accessor` is the
  /// TweenAccessor of the first one's tween.
  using Loop = std::size_t (*)(TweenLaneFrame& frame, std::size_t first, const void* accessor);

  Object* target = nullptr;  // set while on the short path
  double local = 0.0;        // seconds since its delay ended
  float duration = 0.0f, start = 0.0f;
  float change = 0.0f;  // the end value while fresh
  std::uint32_t slot : 22 = 0;
  std::uint32_t realTime : 1 = 0;
  std::uint32_t gone : 1 = 0;   // its tween ended: a hole until the next compaction
  std::uint32_t alone : 1 = 0;  // its writer calls a setter of its own, so shares no loop
  std::uint32_t order = 0;      // its slot's when it started: a killed or reused slot differs
  std::uint16_t loop = 0;       // its writer's loop (TweenLaneLoops)
  Ease ease = Ease::Linear;
  bool fresh = false;  // its start value is taken on its first frame

  /// Advances the lanes from `first` while they stay midway and share its loop (just the
  /// first when it is alone), reading fresh start values through `read(target)` and writing
  /// each value through `write(target, value)`; returns how many lanes it went past. Stops
  /// once any object has been removed: a setter may have taken a later target with it.
  template <class Read, class Write>
  static std::size_t AdvanceEach(TweenLaneFrame& frame, std::size_t first, Read read, Write write);
};
static_assert(sizeof(TweenLane) <= 40, "a lane must stay within 40 bytes");

/// What a frame hands the loops, and what they hand back.
struct TweenLaneFrame {
  /// Read again after every call out: a setter may start tweens, which moves the lanes.
  std::vector<TweenLane>* lanes = nullptr;
  std::size_t count = 0;  ///< lanes driven this frame; those after were started during it
  double gameDt = 0.0, realDt = 0.0;  ///< seconds
  std::uint64_t removals = 0;         ///< ObjectTable's count the lanes were armed under
  /// Out: the runs likely to take the full path next frame, in order (room for every lane):
  /// the loops add the lanes about to reach their end.
  std::uint32_t* fullPathNext = nullptr;
  std::uint32_t fullPathNextCount = 0;
};

/// The loops of the float writers, numbered from 1 as each is first used; 0 is none. A writer
/// past the last number gets 0 and its tweens keep to the full path. Main thread only.
class TweenLaneLoops {
 public:
  static std::uint16_t Add(TweenLane::Loop loop) {
    if (count_ == Capacity) return 0;
    loops_[count_] = loop;
    return static_cast<std::uint16_t>(count_++);
  }
  static TweenLane::Loop Get(std::uint32_t number) { return loops_[number]; }

 private:
  static constexpr std::size_t Capacity = 256;
  inline static TweenLane::Loop loops_[Capacity] = {};  // constant-initialised: usable at any time
  inline static std::size_t count_ = 1;
};

template <class Read, class Write>
std::size_t TweenLane::AdvanceEach(TweenLaneFrame& frame, std::size_t first, Read read,
                                   Write write) {
  // Copied once: the calls out below could otherwise make the compiler read them again.
  const double gameDt = frame.gameDt, realDt = frame.realDt;
  const std::uint64_t removals = frame.removals;
  const std::size_t count = frame.count;
  TweenLane* lanes = frame.lanes->data();
  const std::uint32_t own = lanes[first].loop;
  const std::size_t end = lanes[first].alone ? first + 1 : count;
  std::size_t k = first;
  for (; k < end; ++k) {
    TweenLane& r = lanes[k];
    if (!r.target) {
      if (r.gone) continue;  // a hole: nothing to do
      break;
    }
    if (r.loop != own || ObjectTable::Removals() != removals) break;
    const double seconds = r.realTime ? realDt : gameDt;
    const double local = r.local + seconds;
    // Rounding keeps the order against a float, so the end is never missed; rounding up just
    // sends a tween a hair short of it to the full path, which knows better.
    const float near = static_cast<float>(local);
    if (near >= r.duration) break;
    if (near + static_cast<float>(seconds) >= r.duration)
      frame.fullPathNext[frame.fullPathNextCount++] = static_cast<std::uint32_t>(k);
    Object& target = *r.target;
    const float x = near / r.duration;
    const Ease ease = r.ease;
    float start = r.start, change = r.change;
    if (r.fresh) {
      start = read(target);
      change -= start;
      if (ObjectTable::Removals() != removals) break;  // a getter with a side effect,
      lanes = frame.lanes->data();                     // which may have started a tween too
      lanes[k].start = start;
      lanes[k].change = change;
      lanes[k].fresh = false;
      lanes[k].local = local;
    } else {
      r.local = local;
    }
    write(target, start + change * Evaluate(ease, x));
    lanes = frame.lanes->data();
  }
  return k - first;
}

}  // namespace platform
