#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace platform {

/// A particle effect stand-in: it plays for `duration` seconds of game time and tells when it
/// has stopped. The renderer draws puffs from Elapsed() / duration while IsPlaying().
/// Main thread only.
class ParticleEffect final : public Component {
 public:
  float duration = 1.0f;     ///< seconds of game time per play
  bool loop = false;         ///< plays on until Stop()
  bool playOnEnable = true;  ///< starts over whenever the node is shown (pooled effects)
  /// Runs once each time a play ends, by its duration or by Stop(); not when the node is hidden
  /// or destroyed meanwhile.
  std::function<void()> onStopped;

  /// Starts from the beginning; a playing effect starts over.
  void Play();
  /// Ends the play now (the stopped callback runs); nothing when not playing.
  void Stop();
  [[nodiscard]] bool IsPlaying() const { return playing_; }
  /// Seconds since the play began.
  [[nodiscard]] float Elapsed() const { return elapsed_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  bool playing_ = false;
  float elapsed_ = 0.0f;
};

}  // namespace platform
