/*
 * Simulates playback without sound by moving a position through each playing clip. Time passes
 * only in Advance(), so a voice keeps reporting that it plays until enough time has been fed in.
 * Voices live in reusable slots, and calls with an unknown or freed id do nothing.
 */
#include "platform/audio/NullAudio.h"

#include <algorithm>
#include <cmath>

namespace platform {

NullAudio::Voice* NullAudio::Find(VoiceId voice) {
  if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].used) return nullptr;
  return &voices_[voice - 1];
}

const NullAudio::Voice* NullAudio::Find(VoiceId voice) const {
  return const_cast<NullAudio*>(this)->Find(voice);
}

VoiceId NullAudio::CreateVoice() {
  // Reuse the first free slot before growing; slots are never removed, so the ids of other voices
  // stay valid.
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.used; });
  if (free == voices_.end()) free = voices_.insert(voices_.end(), Voice{});
  *free = Voice{.used = true};
  return static_cast<VoiceId>(free - voices_.begin() + 1);
}

void NullAudio::DestroyVoice(VoiceId voice) {
  if (Voice* v = Find(voice)) *v = Voice{};
}

void NullAudio::Play(VoiceId voice, const ClipPtr& clip, const VoiceSettings& settings) {
  Voice* v = Find(voice);
  if (!v) return;
  v->clip = clip;
  v->settings = settings;
  v->position = 0.0f;
  // A playing voice always has a clip, which is why Seek() and Advance() use it unchecked.
  v->playing = clip && clip->Frames() > 0;
}

void NullAudio::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    v->playing = false;
    v->position = 0.0f;
  }
}

void NullAudio::Apply(VoiceId voice, const VoiceSettings& settings) {
  if (Voice* v = Find(voice)) v->settings = settings;
}

bool NullAudio::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->playing;
}

float NullAudio::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->playing ? v->position : 0.0f;
}

void NullAudio::Seek(VoiceId voice, float seconds) {
  Voice* v = Find(voice);
  if (v && v->playing) v->position = std::clamp(seconds, 0.0f, v->clip->Length());
}

void NullAudio::Advance(float realSeconds) {
  for (Voice& v : voices_) {
    if (!v.playing) continue;
    // A negative pitch counts as 0: the clock stands still and the voice stays playing.
    v.position += realSeconds * std::max(v.settings.pitch, 0.0f);
    const float length = v.clip->Length();
    if (v.position < length) continue;
    if (v.settings.loop) {
      // Keep the overshoot so loops do not drift: a 2 s clip at 1.9 s advanced by 0.25 s continues
      // at 0.15 s.
      v.position = std::fmod(v.position, length);
    } else {
      v.playing = false;
      v.position = 0.0f;
    }
  }
}

}  // namespace platform
