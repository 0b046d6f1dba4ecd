#pragma once

// Internal to the tween library: only its own sources include this. TweenSystem.h is the API.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/TweenAccessor.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class World;

/// A top-level tween or sequence, in start order. A float tween with nothing unusual set (a
/// lerp, one loop, playing forwards, past its delay) carries all it needs here and takes the
/// short path while midway: one dense record, no slot, no liveness check while no object
/// anywhere has been removed. A fresh one (put here when made, not started yet) takes its
/// start value on its first frame here too.
struct TweenLane {
  Object* target = nullptr;  // set while on the short path
  double local = 0.0;        // seconds since its delay ended
  float duration = 0.0f, start = 0.0f;
  float change = 0.0f;  // the end value while fresh
  std::uint32_t slot : 22 = 0;
  std::uint32_t realTime : 1 = 0;
  std::uint32_t gone : 1 = 0;   // its tween ended: a hole until the next compaction
  std::uint32_t alone : 1 = 0;  // its accessor calls a setter of its own, so shares no stretch
  std::uint32_t order = 0;      // its slot's when it started: a killed or reused slot differs
  std::uint16_t access = 0;     // its accessor's float access (TweenFloatAccesses)
  Ease ease = Ease::Linear;
  bool fresh = false;  // its start value is taken on its first frame
};
static_assert(sizeof(TweenLane) <= 40, "a lane must stay within 40 bytes");

/// Every tween and sequence of one TweenSystem: pooled slots in chunks, the lanes of the short
/// path, and the timeline steps. Main thread only.
class TweenPool {
 public:
  TweenHandle Create(Object& target, const TweenAccessor& accessor, TweenBlend blend,
                     const glm::vec4& end, float seconds);
  TweenHandle CreatePath(Object& target, const TweenAccessor& accessor,
                         std::span<const glm::vec3> points, float seconds);
  SequenceHandle CreateSequence();
  int KillById(std::string_view id);
  int KillTarget(const Object& target, bool complete);
  [[nodiscard]] std::size_t ActiveCount() const;
  void Update(World& world);

  enum class Kind : std::uint8_t { Free, Dead, Tween, Sequence, Callback };
  struct Child {
    double at = 0.0;  // seconds on the sequence's timeline
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // a child killed on its own is skipped
  };
  // What most frames do not touch, kept apart so that the per-frame data stays dense.
  // Its first two lines are what every tween's start and end touch; the rest is read only
  // when the slot's `uses` says it was set.
  struct alignas(64) Extra {
    TweenCallback onComplete;
    glm::vec4 end{0.0f};     // the end value, or the point a look-at faces
    double rendered = -1.0;  // a sequence: the eased time its children were last put at
    TweenCallback onPlay, onRewind, onStepComplete;
    std::string id;
    std::vector<glm::vec3> path;
    std::vector<float> distances;  // along the path from the start value to each point
    std::vector<Child> children;   // by time
  };
  // The state of a tween the full path reads, one cache line, apart from the rest of the slot.
  struct alignas(64) Hot {
    double position = 0.0;  // on the timeline, delay included; the lane's while on the short path
    float delay = 0.0f;
    float duration = 0.0f;  // one loop; a sequence's timeline without its delay
    glm::vec4 start{0.0f}, change{0.0f};
    ObjectId target;
  };
  // Bits of Slot::uses: the parts of the extra a slot has set, cleared when it is released.
  enum Uses : std::uint8_t {
    UsesId = 1,
    UsesPath = 2,
    UsesChildren = 4,
    UsesOnPlay = 8,
    UsesOnRewind = 16,
    UsesOnStepComplete = 32,
  };
  struct Slot {
    std::uint32_t generation = 1;
    std::uint8_t uses = 0;
    Kind kind = Kind::Free;
    UpdateKind update = UpdateKind::GameTime;
    bool nested = false;
    bool playing = true;
    bool backwards = false;
    bool started = false;    // start values captured
    bool completed = false;  // at the end of the timeline
    bool playedOnce = false;
    bool autoKill = true;
    bool relative = false;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    TweenBlend blend = TweenBlend::Lerp;
    bool onLane = false;  // its lane carries its position, and the start value it took there
    int loops = 1;
    std::uint32_t order = 0;  // the start order of a top-level tween or sequence, else 0
    TweenAccessor accessor;
    Hot* hot = nullptr;  // these two beside it in the same chunk
    Extra* extra = nullptr;
  };

  // What handles reach.
  Slot* Find(std::uint32_t index, std::uint32_t generation);
  static double LengthOf(const Slot& s);
  double PositionOf(std::uint32_t index);
  void JoinLane(std::uint32_t index);
  void LeaveLane(std::uint32_t index);
  void Kill(std::uint32_t index, bool complete);
  void Complete(std::uint32_t index);
  void Restart(std::uint32_t index);
  void Play(std::uint32_t index);
  void Nest(std::uint32_t sequence, float at, std::uint32_t child);
  void NestCallback(std::uint32_t sequence, float at, TweenCallback fn);

 private:
  using Lane = TweenLane;
  static constexpr std::uint32_t ChunkSize = 256;
  static constexpr std::size_t SlotChildren = 8;     // a sequence's entries every slot has room for
  static constexpr std::size_t SlotPathPoints = 20;  // and a path's points (a thrown coin's arc)
  struct Chunk {
    Hot hots[ChunkSize];
    Slot slots[ChunkSize];
    Extra extras[ChunkSize];
  };
  enum class Moved : std::uint8_t { Alive, ReachedEnd, TargetGone };

  // The stretch of lanes being written. Their lanes hold the time they reach once written;
  // the times they had are kept to go back to for those whose write never comes.
  static constexpr std::size_t StretchSize = 64;
  struct Stretch {
    TweenFloatWrite items[StretchSize];
    double oldLocals[StretchSize];
    std::size_t count = 0;
    std::size_t begun = 0;          // writes begun (see TweenFloatWrites)
    std::size_t first = 0;          // the lane of the first item; holes may follow
    std::size_t guessesBefore = 0;  // fullPathNextCount_ before its items' guesses
    bool open = false;
  };
  // What a frame's lanes share.
  struct LaneFrame {
    std::size_t count = 0;  // lanes driven this frame; those after were started during it
    double gameDt = 0.0, realDt = 0.0;
    std::uint64_t removals = 0;  // ObjectTable's count the lanes were armed under
  };

  std::uint32_t Acquire();
  TweenHandle HandleOf(std::uint32_t index);
  void Advance(std::uint32_t index, float seconds);
  void AdvanceOffLane(std::uint32_t index, float seconds, Object& target);
  void Prefetch(std::uint32_t index) const;
  static bool FitsLane(const Slot& s);
  void Arm(Lane& r, Slot& s, Object& target);
  void LeaveLane(Lane& r);
  Lane* FindLane(std::uint32_t order);
  std::size_t AdvanceLanes(const LaneFrame& frame, std::size_t first);
  std::size_t WriteStretch(const LaneFrame& frame, const TweenFloatAccess& access,
                           const TweenAccessor& self);
  void Unwind(std::size_t from);
  void CloseStretch();
  void Compact();
  void Begin(std::uint32_t index);
  void Finish(std::uint32_t index);
  Moved Goto(Slot& s, double position, bool fire);
  Moved GotoSequence(Slot& s, double position, bool fire);
  void Capture(Slot& s, Object& target);
  void Apply(Slot& s, Object& target, float eased);
  Slot& At(std::uint32_t index) { return chunks_[index / ChunkSize]->slots[index % ChunkSize]; }
  const Slot& At(std::uint32_t index) const {
    return chunks_[index / ChunkSize]->slots[index % ChunkSize];
  }
  static void Fire(TweenCallback& fn);
  void Rearm(Slot& s);
  void Release();

  std::vector<std::unique_ptr<Chunk>> chunks_;  // stable addresses: callbacks start tweens
  std::uint32_t slotCount_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<Lane> lanes_;  // top-level, by order; compacted between frames only
  std::size_t gone_ = 0;     // holes in lanes_
  std::uint64_t laneExits_ = 0;
  Stretch stretch_;
  // Lanes by index likely to take the full path this frame, in order (a guess made last
  // frame, for fetching their slots early), and the same for the next frame, made during this.
  std::vector<std::uint32_t> fullPath_, fullPathNext_;
  std::size_t fullPathCount_ = 0;      // entries in the guess for the coming frame
  std::size_t fullPathNextCount_ = 0;  // entries written so far for the next one
  std::uint32_t nextOrder_ = 1;
  std::uint64_t removals_ = 0;  // ObjectTable's count when the last frame began
  std::vector<std::uint32_t> dead_;
};

}  // namespace platform
