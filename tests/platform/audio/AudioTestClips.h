#pragma once

#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace test {

/// A sine tone of `seconds` at `hz`, amplitude 0.5, mono.
inline platform::ClipPtr Tone(float hz, float seconds, int sampleRate = 22050) {
  auto clip = std::make_shared<platform::AudioClip>();
  clip->name = "tone";
  clip->sampleRate = sampleRate;
  const int frames = static_cast<int>(seconds * sampleRate);
  for (int i = 0; i < frames; ++i)
    clip->samples.push_back(static_cast<std::int16_t>(
        16000.0 * std::sin(2.0 * std::numbers::pi * hz * i / sampleRate)));
  return clip;
}

}  // namespace test
