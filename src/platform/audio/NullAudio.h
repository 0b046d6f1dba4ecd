#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

/// Plays nothing, yet keeps every voice's clock: a source is "playing" for exactly as long as
/// its clip would sound, so code that waits for free voices behaves as with a real device.
/// Used headless, in tests and when no device opens.
class NullAudio final : public AudioBackend {
 public:
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, const ClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void Apply(VoiceId voice, const VoiceSettings& settings) override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
  [[nodiscard]] float Position(VoiceId voice) const override;
  void Seek(VoiceId voice, float seconds) override;
  void Advance(float realSeconds) override;

 private:
  struct Voice {
    ClipPtr clip;
    VoiceSettings settings;
    float position = 0.0f;  // seconds into the clip
    bool playing = false;
    bool used = false;
  };

  Voice* Find(VoiceId voice);
  [[nodiscard]] const Voice* Find(VoiceId voice) const;

  std::vector<Voice> voices_;  // VoiceId is index + 1
};

}  // namespace platform
