#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace platform {

/// A playing slot of a backend; 0 is never a voice.
using VoiceId = std::uint32_t;

/// How a voice plays; applied at play and whenever a source's fields change.
struct VoiceSettings {
  float volume = 1.0f;  ///< linear gain, 0 silent, 1 as recorded
  float pitch = 1.0f;   ///< playback speed factor; 2 plays an octave up in half the time
  bool loop = false;    ///< restart at the clip's end instead of stopping
};

/// Where sound goes: a device, the silent null backend, or a loopback device in tests.
/// Main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual VoiceId CreateVoice() = 0;
  /// Stops the voice and frees it; the id may come back from a later CreateVoice.
  virtual void DestroyVoice(VoiceId voice) = 0;

  /// Plays `clip` from its start (a voice already playing restarts with the new clip).
  virtual void Play(VoiceId voice, const ClipPtr& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  /// Changes volume, pitch and looping of a voice, playing or not.
  virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;

  [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Playback position in seconds of the clip (pitch does not scale it); 0 when stopped.
  [[nodiscard]] virtual float Position(VoiceId voice) const = 0;
  /// Moves a playing voice to `seconds` into its clip (clamped to the clip).
  virtual void Seek(VoiceId voice, float seconds) = 0;

  /// Real time went by: backends that play by themselves ignore it; the null backend counts it.
  virtual void Advance(float realSeconds) = 0;
};

/// The platform's sound device, or the null backend when none opens (a machine without a sound
/// card): the game then runs silently.
std::unique_ptr<AudioBackend> OpenAudioDevice();

}  // namespace platform
