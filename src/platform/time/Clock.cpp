#include <algorithm>

#include "platform/time/Time.h"

namespace platform {

int Clock::BeginFrame(Time& t, float realSeconds) {
  if (!(realSeconds > 0.0f))
    realSeconds = 0.0f;  // a NaN or negative frame time would poison the clocks
  ++t.frameCount;
  t.unscaledDeltaTime = realSeconds;
  t.unscaledTime += realSeconds;
  t.deltaTime = std::min(realSeconds, t.maximumDeltaTime) * std::max(t.timeScale, 0.0f);
  t.time += t.deltaTime;
  accumulator_ += t.deltaTime;
  // A little slack so that frames of exactly 1/60 s take exactly one step despite rounding.
  constexpr double Slack = 1e-6;
  int steps = 0;
  while (accumulator_ + Slack >= Time::FixedStep) {
    accumulator_ = std::max(0.0, accumulator_ - Time::FixedStep);
    ++steps;
  }
  return steps;
}

}  // namespace platform
