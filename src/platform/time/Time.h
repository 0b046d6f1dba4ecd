#pragma once

#include <cstdint>

namespace platform {

/// The clocks of one world. Game time follows the time scale; real time does not.
struct Time {
  static constexpr float FixedStep = 1.0f / 60.0f;  ///< seconds of game time per physics step

  float deltaTime = 0.0f;                ///< game seconds this frame (the fixed step inside one)
  float unscaledDeltaTime = 0.0f;        ///< real seconds this frame
  float timeScale = 1.0f;                ///< 0 stops game time, fixed steps and scaled tweens
  float maximumDeltaTime = 1.0f / 3.0f;  ///< a longer frame counts as this long (real seconds)
  double time = 0.0;                     ///< game clock, seconds
  double unscaledTime = 0.0;             ///< real clock, seconds
  double fixedTime = 0.0;                ///< game clock of the last physics step
  std::uint64_t frameCount = 0;          ///< frames begun, the current one included
  bool inFixedStep = false;
};

/// Advances the clocks and tells how many physics steps a frame takes.
class Clock {
 public:
  /// Starts a frame of `realSeconds`; returns the number of fixed steps it contains.
  int BeginFrame(Time& t, float realSeconds);

 private:
  double accumulator_ = 0.0;
};

}  // namespace platform
