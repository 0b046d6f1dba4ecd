#pragma once

#include <cstdint>
#include <string>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCallback.h"

namespace platform {

class TweenPool;

/// What a loop does at its end: start over, or play the same curve back.
enum class LoopType : std::uint8_t { Restart, Yoyo };

/// Which clock drives a tween: game time (follows the time scale) or real time.
enum class UpdateKind : std::uint8_t { GameTime, RealTime };

/// A weak, generational handle to a tween or sequence: every call on a dead one does nothing,
/// so it is safe to keep after the tween finished or was killed. Valid while its world lives.
/// Setters chain and are meant for the frame the tween was made in. Main thread only.
class TweenHandle {
 public:
  TweenHandle() = default;

  /// Still alive (not completed with auto-kill, not killed, target not destroyed).
  [[nodiscard]] bool IsActive() const;
  [[nodiscard]] bool IsPlaying() const;
  /// Position on the timeline in seconds, the delay included (0..delay + loops × duration).
  [[nodiscard]] double Elapsed() const;

  // The settings below take effect only before the tween starts.
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  /// `loops` × duration; -1 loops for ever and never completes. Tweens only: a sequence plays
  /// its timeline once.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// The end value is added to the start value.
  TweenHandle& SetRelative(bool relative = true);
  TweenHandle& SetId(std::string id);
  TweenHandle& SetUpdate(UpdateKind kind);
  /// Off: the tween is kept after completing, to be replayed.
  TweenHandle& SetAutoKill(bool autoKill);

  /// When it starts playing, and each time it goes from paused to playing.
  TweenHandle& OnPlay(TweenCallback fn);
  /// Each time forward playback reaches the end (once, after the last loop).
  TweenHandle& OnComplete(TweenCallback fn);
  /// When backward playback reaches the start.
  TweenHandle& OnRewind(TweenCallback fn);
  /// At the end of every loop.
  TweenHandle& OnStepComplete(TweenCallback fn);

  TweenHandle& Pause();
  /// Resumes in the current direction.
  TweenHandle& Play();
  /// Plays towards the end from where it is (turns a backward playback round).
  TweenHandle& PlayForward();
  /// Plays towards the start from where it is.
  TweenHandle& PlayBackwards();
  /// Back to the start, delay included, and plays forwards.
  TweenHandle& Restart();
  /// Jumps to the end and completes (callbacks run); killed if auto-kill is on.
  void Complete();
  /// Stops it where it is; `complete` first jumps to the end and runs the completion.
  void Kill(bool complete = false);

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 protected:
  friend class TweenPool;
  friend class SequenceHandle;
  TweenHandle(TweenPool* pool, std::uint32_t index, std::uint32_t generation)
      : pool_(pool), index_(index), generation_(generation) {}
  template <class Fn>
  TweenHandle& Edit(Fn&& fn);
  template <class Fn>
  TweenHandle& EditAside(Fn&& fn);

  TweenPool* pool_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

/// A timeline of tweens and callbacks. The tweens put in it belong to it from then on: they
/// are driven (on the sequence's clock), paused and killed with it, and kill-by-id no longer
/// reaches them; an endless one plays once. Settle a tween's settings before inserting it, and
/// build the whole sequence before it first plays. If any child's target is destroyed the
/// whole sequence is dropped without completing. Callbacks run on forward playback only.
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;

  /// Places `tween` at `seconds` on the timeline (after the sequence's own delay).
  SequenceHandle& Insert(float seconds, TweenHandle tween);
  /// Places `tween` at the current end of the timeline.
  SequenceHandle& Append(TweenHandle tween);
  /// Runs `fn` when forward playback passes `seconds`.
  SequenceHandle& InsertCallback(float seconds, TweenCallback fn);
  /// Length of the timeline without the start delay, seconds.
  [[nodiscard]] float Duration() const;

 private:
  friend class TweenPool;
  using TweenHandle::TweenHandle;
};

}  // namespace platform
