/*
 * Plays a node's sound through a voice borrowed from the Audio system. The first successful Play()
 * acquires the voice, and stopping or disabling keeps it for the next one; only destruction gives
 * it back. audio_ is set exactly while a voice is held, so the other methods test it alone.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/scene/World.h"

namespace platform {

AudioSource::~AudioSource() { ReleaseVoice(); }

Audio* AudioSource::FindAudio() const { return GetWorld().GetSystem<Audio>(); }

void AudioSource::Play() {
  if (!audio_ && (audio_ = FindAudio())) voice_ = audio_->Acquire(*this);
  if (voice_ == 0) {
    audio_ = nullptr;  // no system, or the device has no voice left: stay silent
    return;
  }
  if (!clip && !clipPath.empty()) clip = audio_->Clip(clipPath);
  audio_->Start(voice_, *this);
}

void AudioSource::Stop() {
  if (audio_) audio_->Backend().Stop(voice_);
}

bool AudioSource::IsPlaying() const { return audio_ && audio_->Backend().IsPlaying(voice_); }

float AudioSource::GetTime() const { return audio_ ? audio_->Backend().Position(voice_) : 0.0f; }

void AudioSource::SetTime(float seconds) {
  if (audio_) audio_->Backend().Seek(voice_, seconds);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

// Runs from both OnDestroy() and the destructor; clearing audio_ makes the second call do nothing.
void AudioSource::ReleaseVoice() {
  if (!audio_) return;
  audio_->Release(voice_);
  audio_ = nullptr;
  voice_ = 0;
}

}  // namespace platform
