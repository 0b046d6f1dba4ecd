#include "presentation/AudioManager.h"

namespace game {

// Not in any scene yet: nothing reaches these.
void AudioManager::PlayAudio(AudioType) {}
void AudioManager::GetStackSound(int) {}
void AudioManager::PlayUnlockAudio() {}
void AudioManager::StopUnlockAudio() {}
void AudioManager::GetBackground() {}
void AudioManager::StopBackground() {}

}  // namespace game
