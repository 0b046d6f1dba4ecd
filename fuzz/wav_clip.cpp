// Sound clips: whatever the bytes, decoding ends in a clip or a named problem, never in a crash,
// a hang or a sanitizer report; a decoded clip encodes and decodes to the same samples.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::ContentError error;
  const platform::ClipPtr clip = platform::DecodeWav(std::span(data, size), "clip.wav", &error);
  if (!clip) {
    if (error.message.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  const platform::ClipPtr again = platform::DecodeWav(platform::EncodeWav(*clip), "again.wav");
  if (!again || again->samples != clip->samples || again->channels != clip->channels ||
      again->sampleRate != clip->sampleRate)
    __builtin_trap();
  return 0;
}
