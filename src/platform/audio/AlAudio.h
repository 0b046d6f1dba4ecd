#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace platform {

/// Plays voices as OpenAL sources on an open device: the sound card on desktop, the browser's
/// audio through emscripten's OpenAL, or a loopback device in tests. A voice is an AL source;
/// each clip is uploaded once into an AL buffer. One at a time per process (it makes its context
/// current). Main thread only.
class AlAudio : public AudioBackend {
 public:
  /// Takes ownership of `device`; makes a context on it with `attributes` (0-terminated, or null).
  /// Check Ok() afterwards.
  AlAudio(ALCdevice* device, const ALCint* attributes);
  ~AlAudio() override;
  AlAudio(const AlAudio&) = delete;
  AlAudio& operator=(const AlAudio&) = delete;

  /// The device opened and a context is current.
  [[nodiscard]] bool Ok() const { return context_ != nullptr; }

  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, const ClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void Apply(VoiceId voice, const VoiceSettings& settings) override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
  [[nodiscard]] float Position(VoiceId voice) const override;
  void Seek(VoiceId voice, float seconds) override;
  void Advance(float /*realSeconds*/) override {}

 protected:
  [[nodiscard]] ALCdevice* Device() const { return device_; }

 private:
  ALuint BufferFor(const AudioClip& clip);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::unordered_map<std::uint64_t, ALuint> buffers_;  // by clip id; clips are few and kept
  std::unordered_map<ALuint, float> voices_;           // AL source -> its clip's seconds, for Seek
};

}  // namespace platform
