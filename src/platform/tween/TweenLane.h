#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"

namespace platform {

struct TweenLane;

/// What a frame hands the short-path loop of each float writer (see TweenLane).
struct TweenLaneFrame {
  float gameDt = 0.0f, realDt = 0.0f;  ///< seconds
  std::uint64_t removals = 0;          ///< ObjectTable's count the lanes were armed under
  /// Fetches the slot of a tween about to take the full path, ahead of time.
  void (*prefetch)(const void* owner, std::uint32_t slot) = nullptr;
  const void* owner = nullptr;
};

/// A top-level tween or sequence of a TweenSystem, in start order. A float tween with nothing
/// unusual set (a lerp, one loop, playing forwards) carries what its frames need here and
/// takes the short path while midway: one dense record, no slot, no liveness check while no
/// object anywhere has been removed. A fresh one (armed when made, not started yet) takes its
/// start value on its first frame there too. Internal to TweenSystem; kept here so that each
/// float writer compiles its own loop over it. Main thread only.
struct TweenLane {
  using Advance = std::size_t (*)(TweenLane* lanes, std::size_t count, const TweenLaneFrame& frame,
                                  const void* accessor);
  static constexpr std::size_t PrefetchDistance = 8;

  Object* target = nullptr;  // set while on the short path
  Advance advance = nullptr;
  double position = 0.0;
  float delay = 0.0f, duration = 0.0f, start = 0.0f;
  float change = 0.0f;  // the end value while fresh
  std::uint32_t slot : 22 = 0;
  std::uint32_t realTime : 1 = 0;
  std::uint32_t gone : 1 = 0;    // its tween ended: a hole until the next compaction
  std::uint32_t ending : 1 = 0;  // likely to reach its end next frame
  std::uint32_t alone : 1 = 0;   // its writer calls a setter of its own, so shares no loop
  std::uint32_t fresh : 1 = 0;  // its start value is taken on its first frame
  std::uint32_t ease : 5 = 0;
  std::uint32_t order = 0;  // the slot's when the tween started: a killed or reused slot differs

  /// Whether this lane, or one ahead, takes the full path this frame.
  [[nodiscard]] bool FullPathLikely() const { return (!target && !gone) || ending; }

  /// Advances the lanes from the first while they stay midway and share its writer, reading
  /// fresh start values through `read(target)` and writing each value through
  /// `write(target, value)`; returns how many. Stops early once any object has been removed:
  /// a setter may have taken a later target with it.
  template <class Read, class Write>
  static std::size_t AdvanceEach(TweenLane* lanes, std::size_t count, const TweenLaneFrame& frame,
                                 Read read, Write write) {
    const Advance own = lanes[0].advance;
    std::size_t k = 0;
    for (; k < count; ++k) {
      TweenLane& r = lanes[k];
      if (!r.target) {
        if (r.gone) continue;  // a hole: nothing to do
        break;
      }
      if (r.advance != own || ObjectTable::Removals() != frame.removals) break;
      const float seconds = r.realTime ? frame.realDt : frame.gameDt;
      const double next = r.position + seconds;
      const double local = next - r.delay;
      if (local < 0.0 || local >= r.duration) break;
      if (k + PrefetchDistance < count) {
        const TweenLane& ahead = lanes[k + PrefetchDistance];
        __builtin_prefetch(ahead.target, 1);
        if (ahead.FullPathLikely()) frame.prefetch(frame.owner, ahead.slot);
      }
      r.position = next;
      if (local + seconds >= r.duration) r.ending = true;
      if (r.fresh) {
        r.start = read(*r.target);
        r.change -= r.start;
        r.fresh = false;
      }
      const float eased = Evaluate(static_cast<Ease>(r.ease), static_cast<float>(local) / r.duration);
      write(*r.target, r.start + r.change * eased);
    }
    return k;
  }
};
static_assert(sizeof(TweenLane) <= 48, "a lane must stay within 48 bytes (40 with 32-bit pointers)");

}  // namespace platform
