#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/System.h"
#include "platform/tween/TweenAccessor.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

/// Owns and drives every tween and sequence of one world. Its update runs after the
/// components' per-frame calls: game-time tweens advance by deltaTime, real-time ones by
/// unscaledDeltaTime. Tweens made during that update first advance in the next frame.
/// A frame after any object was removed checks every tween's target, so costs more.
/// Tween objects are pooled: a steady stream of tweens allocates nothing. Main thread only.
class TweenSystem final : public System {
 public:
  TweenSystem() = default;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// A tween of one value of `target` towards `end` (packed, see PackValue) over `seconds`.
  TweenHandle Create(Object& target, const TweenAccessor& accessor, TweenBlend blend,
                     const glm::vec4& end, float seconds);
  /// A path tween: `points` follow the value at start, which is the implicit first point.
  TweenHandle CreatePath(Object& target, const TweenAccessor& accessor,
                         std::span<const glm::vec3> points, float seconds);
  SequenceHandle CreateSequence();

  /// Kills every top-level tween with this id without completing it; returns how many.
  int KillById(std::string_view id);
  /// Kills every top-level tween of `target`, completing each first when asked.
  int KillTarget(const Object& target, bool complete = false);
  /// Live top-level tweens and sequences (nested ones not counted).
  [[nodiscard]] std::size_t ActiveCount() const;

  void OnUpdate(World& world) override;

 private:
  friend class TweenHandle;
  friend class SequenceHandle;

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
    double position = 0.0;  // on the timeline, delay included; the run's while on the short path
    float delay = 0.0f;
    float duration = 0.0f;  // one loop; a sequence's timeline without its delay
    glm::vec4 start{0.0f}, change{0.0f};
    ObjectId target;
  };
  using Run = TweenLane;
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
    bool onLane = false;  // its run carries its position, and the start value it took there
    int loops = 1;
    std::uint32_t order = 0;  // the start order of a top-level tween or sequence, else 0
    TweenAccessor accessor;
    Hot* hot = nullptr;  // these two beside it in the same chunk
    Extra* extra = nullptr;
  };
  static constexpr std::uint32_t ChunkSize = 256;
  static constexpr std::size_t SlotChildren = 8;     // a sequence's entries every slot has room for
  static constexpr std::size_t SlotPathPoints = 20;  // and a path's points (a thrown coin's arc)
  struct Chunk {
    Hot hots[ChunkSize];
    Slot slots[ChunkSize];
    Extra extras[ChunkSize];
  };

  enum class Moved : std::uint8_t { Alive, ReachedEnd, TargetGone };

  static double LengthOf(const Slot& s);
  std::uint32_t Acquire();
  Slot* Find(std::uint32_t index, std::uint32_t generation);
  TweenHandle HandleOf(std::uint32_t index);
  void Advance(std::uint32_t index, float seconds);
  void AdvanceOffLane(std::uint32_t index, float seconds, Object& target);
  void Prefetch(std::uint32_t index) const;
  static bool FitsLane(const Slot& s);
  void Arm(Run& r, Slot& s, Object& target);
  void JoinLane(std::uint32_t index);
  void LeaveLane(std::uint32_t index);
  void LeaveLane(Run& r);
  Run* FindRun(std::uint32_t order);
  void Compact();
  double PositionOf(std::uint32_t index);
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
  void Kill(std::uint32_t index, bool complete);
  void Complete(std::uint32_t index);
  void Restart(std::uint32_t index);
  void Rearm(Slot& s);
  void Play(std::uint32_t index);
  void Nest(std::uint32_t sequence, float at, std::uint32_t child);
  void NestCallback(std::uint32_t sequence, float at, TweenCallback fn);
  void Release();

  std::vector<std::unique_ptr<Chunk>>
      chunks_;  // stable addresses: callbacks start tweens mid-update
  std::uint32_t slotCount_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<Run> runs_;  // top-level, by order; compacted between frames only
  std::size_t gone_ = 0;   // holes in runs_
  // Runs by index likely to take the full path this frame, in order (a guess made last frame,
  // for fetching their slots early), and the same for the next frame, made during this one.
  std::vector<std::uint32_t> fullPath_, fullPathNext_;
  std::size_t fullPathCount_ = 0;  // entries in the guess for the coming frame
  std::uint32_t nextOrder_ = 1;
  std::uint64_t removals_ = 0;  // ObjectTable's count when the last frame began
  std::vector<std::uint32_t> dead_;
};

}  // namespace platform
