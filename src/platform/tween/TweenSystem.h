#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/System.h"
#include "platform/tween/TweenAccessor.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

/// Owns and drives every tween and sequence of one world. Its update runs after the
/// components' per-frame calls: game-time tweens advance by deltaTime, real-time ones by
/// unscaledDeltaTime. Tweens made during that update first advance in the next frame.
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
  struct Slot {
    std::uint32_t generation = 1;
    Kind kind = Kind::Free;
    bool nested = false;
    // settings
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    UpdateKind update = UpdateKind::GameTime;
    TweenBlend blend = TweenBlend::Lerp;
    bool autoKill = true;
    bool relative = false;
    int loops = 1;
    float delay = 0.0f;
    float duration = 0.0f;  // one loop; a sequence's timeline without its delay
    std::string id;
    TweenCallback onPlay, onComplete, onRewind, onStepComplete;
    // playback
    double position = 0.0;  // on the timeline, delay included
    bool playing = true;
    bool backwards = false;
    bool started = false;    // start values captured
    bool completed = false;  // at the end of the timeline
    bool playedOnce = false;
    // value
    ObjectId target;
    TweenAccessor accessor;
    glm::vec4 start{0.0f}, end{0.0f}, change{0.0f};
    std::vector<glm::vec3> path;
    std::vector<float> distances;  // along the path from the start value to each point
    // sequence
    std::vector<Child> children;  // by time
    double rendered = -1.0;       // the eased time the children were last put at
  };
  enum class Moved : std::uint8_t { Alive, ReachedEnd, TargetGone };

  static double LengthOf(const Slot& s);
  std::uint32_t Acquire();
  Slot* Find(std::uint32_t index, std::uint32_t generation);
  TweenHandle HandleOf(std::uint32_t index);
  void Advance(std::uint32_t index, float seconds);
  void Finish(std::uint32_t index);
  Moved Goto(Slot& s, double position, bool fire);
  Moved GotoSequence(Slot& s, double position, bool fire);
  void Capture(Slot& s, Object& target);
  void Apply(Slot& s, Object& target, float eased);
  void Fire(std::uint32_t index, TweenCallback Slot::*which);
  void Kill(std::uint32_t index, bool complete);
  void Complete(std::uint32_t index);
  void Restart(std::uint32_t index);
  void Play(std::uint32_t index);
  void Nest(std::uint32_t sequence, float at, std::uint32_t child);
  void NestCallback(std::uint32_t sequence, float at, TweenCallback fn);
  void Release();

  std::deque<Slot> slots_;  // stable addresses: callbacks may start tweens mid-update
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;  // top-level, in start order; dead ones until Release
  std::vector<std::uint32_t> dead_;
};

}  // namespace platform
