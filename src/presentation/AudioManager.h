#pragma once

#include "core/Singleton.h"
#include "presentation/AudioType.h"

namespace game {

/// Sound effects, the building-payment loop and the music. Until the audio manager stands in
/// the scene, Instance() is absent and callers' sounds are skipped.
class AudioManager : public Singleton<AudioManager> {
 public:
  /// Plays one effect (when sound is on).
  void PlayAudio(AudioType type);
  /// The stack sound, pitched up with the stack height `position` (from 0).
  void GetStackSound(int position);
  /// Starts / stops the building-payment loop.
  void PlayUnlockAudio();
  void StopUnlockAudio();
  /// Brings the music in line with the music setting, resuming where it stopped.
  void GetBackground();
  /// Stops the music, keeping its position.
  void StopBackground();
};

}  // namespace game
