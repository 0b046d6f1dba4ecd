#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/scene/ContentError.h"

namespace platform {

/// A decoded sound held in memory: interleaved signed 16-bit samples. Shared between the
/// sources that play it; immutable once loaded.
struct AudioClip {
  std::string name;                   ///< where it came from, for error messages
  int sampleRate = 44100;             ///< frames per second
  int channels = 1;                   ///< 1 mono, 2 stereo
  std::vector<std::int16_t> samples;  ///< interleaved, channels × frames values
  std::uint64_t id = NextId();        ///< unique per clip object, so backends can cache buffers

  [[nodiscard]] std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
  /// Playing time at pitch 1, in seconds.
  [[nodiscard]] float Length() const {
    return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
  }

  static std::uint64_t NextId();
};

using ClipPtr = std::shared_ptr<const AudioClip>;

/// Decodes a RIFF WAV file of 16-bit PCM, mono or stereo. Returns nullptr and fills `error`
/// (when given) for anything else or a damaged file; never throws.
ClipPtr DecodeWav(std::span<const std::uint8_t> bytes, std::string name,
                  ContentError* error = nullptr);

/// Reads and decodes a WAV file from disk (see DecodeWav).
ClipPtr LoadWav(const std::filesystem::path& path, ContentError* error = nullptr);

/// The clip as a canonical 44-byte-header WAV file.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace platform
