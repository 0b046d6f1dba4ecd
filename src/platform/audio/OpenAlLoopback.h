#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/AlAudio.h"

namespace platform {

/// OpenAL without a sound card: the mix is rendered on request into memory, as fast as the CPU
/// allows and the same on every run. For tests of what the game actually sounds like.
class LoopbackAudio final : public AlAudio {
 public:
  /// A mono 16-bit loopback device at `sampleRate`, or nullptr when the OpenAL library lacks
  /// the loopback extension.
  static std::unique_ptr<LoopbackAudio> Open(int sampleRate);

  /// Mixes the next `out.size()` frames of every playing voice into `out`.
  void Render(std::span<std::int16_t> out);

  [[nodiscard]] int SampleRate() const { return sampleRate_; }

 private:
  using RenderFn = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
  LoopbackAudio(ALCdevice* device, const ALCint* attributes, RenderFn render, int sampleRate)
      : AlAudio(device, attributes), render_(render), sampleRate_(sampleRate) {}

  RenderFn render_;
  int sampleRate_;
};

}  // namespace platform
