#pragma once

#include <vector>

#include "core/Singleton.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"
#include "presentation/AudioData.h"
#include "presentation/AudioType.h"

namespace platform {
class AudioSource;
}

namespace game {

/// Sound effects from the table "GameData/AudioData", the loop played while the player pays
/// into a building, and the background music, which stops and later resumes where it was.
/// Effects and the loop obey the sound setting, the music the music setting; without a
/// settings manager both count as on. Main thread only.
class AudioManager : public Singleton<AudioManager> {
 public:
  /// A voice of the effects pool; every sound source on its node is one, and the pool grows by
  /// one source on that node whenever all are busy. Set in the scene.
  platform::Handle<platform::AudioSource> audioSource;
  platform::Handle<platform::AudioSource> background;    ///< the music, set in the scene
  platform::Handle<platform::AudioSource> unlockSource;  ///< the building-payment loop
  float backgroundTime = 0.0f;  ///< seconds into the music where it last stopped

  /// Plays one effect on a free voice, at the row's volume (when sound is on). Purchases and
  /// rewards also buzz the device (when vibration is on).
  void PlayAudio(AudioType type);
  /// The stack sound on a free voice, pitched up with the stack height `position` (from 0):
  /// 1 + 0.04 per step, at most 2.5. The voice keeps its last volume.
  void GetStackSound(int position);
  /// Starts the building-payment loop from its start (when sound is on).
  void PlayUnlockAudio();
  /// Stops the building-payment loop, whatever the setting.
  void StopUnlockAudio();
  /// Brings the music in line with the music setting, resuming at `backgroundTime`.
  void GetBackground();
  /// Stops the music, keeping its position (a full-screen ad opens).
  void StopBackground();
  /// Music allowed / sound allowed.
  [[nodiscard]] bool GetBackAudio() const;
  [[nodiscard]] bool GetSoundAudio() const;

  [[nodiscard]] const AudioData& Table() const { return audioData_; }
  /// Sources in the effects pool.
  [[nodiscard]] int Voices() const { return static_cast<int>(voices_.size()); }
  /// Effects and stack sounds started this run.
  [[nodiscard]] int EffectsPlayed() const { return effectsPlayed_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void LoadTable();
  /// The first source of the pool that is not playing; a new one when all are busy.
  platform::AudioSource* FreeVoice();

  AudioData audioData_;
  std::vector<platform::Handle<platform::AudioSource>> voices_;
  std::vector<std::string> problems_;  // what was wrong with the table, for the report
  int effectsPlayed_ = 0;
  platform::ReportHandle report_;
};

}  // namespace game
