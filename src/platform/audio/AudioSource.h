#pragma once

#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Component.h"

namespace platform {

class Audio;

/// A sound player on a node. The fields may change at any time; a playing source picks the
/// changes up within the frame. Plays through the world's Audio system; in a world without one
/// it is silent and never playing.
class AudioSource final : public Component {
 public:
  ClipPtr clip;          ///< what Play() plays
  std::string clipPath;  ///< asset path of the clip ("Audio/Music"); loaded when `clip` is empty
  float volume = 1.0f;   ///< linear gain, 0..1
  float pitch = 1.0f;    ///< speed factor: 1.4 plays higher and finishes in 1/1.4 of the time
  bool loop = false;     ///< restart at the end instead of stopping
  bool playOnEnable = false;  ///< play `clip` whenever the source becomes enabled

  ~AudioSource() override;

  /// Plays `clip` from its start (restarting it if it was playing); loads `clipPath` first when
  /// no clip is set.
  void Play();
  void Stop();
  [[nodiscard]] bool IsPlaying() const;
  /// Playback position in seconds into the clip; 0 when stopped.
  [[nodiscard]] float GetTime() const;
  /// Jumps a playing source to `seconds` into its clip.
  void SetTime(float seconds);

  /// The settings the backend should play with now.
  [[nodiscard]] VoiceSettings Settings() const { return {volume, pitch, loop}; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Audio;

  [[nodiscard]] Audio* FindAudio() const;
  void ReleaseVoice();

  Audio* audio_ = nullptr;  // set while we hold a voice; the system outlives every node
  VoiceId voice_ = 0;
};

}  // namespace platform
