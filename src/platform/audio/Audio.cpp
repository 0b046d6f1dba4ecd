/*
 * Connects sources to backend voices and caches the clips they name. A source acquires one voice,
 * starts clips on it as often as it likes and releases it at the end; voices_ pairs that voice
 * with the settings last sent for it. Each update advances the backend's clock first, then sends
 * settings only for voices whose source has changed.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudio.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"

namespace platform {

ClipLoader ResourceClipLoader(const Resources& resources) {
  return [resources](std::string_view path, ContentError* error) -> ClipPtr {
    const std::string file = std::string(path) + ".wav";
    const auto bytes = resources.LoadBytes(file, error);
    return bytes ? DecodeWav(*bytes, file, error) : nullptr;
  };
}

Audio::Audio(std::unique_ptr<AudioBackend> backend, ClipLoader loader)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudio>()),
      loader_(std::move(loader)) {}

ClipPtr Audio::Clip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  // This message is what gets recorded when there is no loader; a loader is handed the same object
  // to fill in its own reason.
  ContentError error{path, "", "", "no clip loader"};
  ClipPtr clip = loader_ ? loader_(path, &error) : nullptr;
  if (!clip) clipErrors_.push_back(error);
  clips_.emplace(path, clip);
  return clip;
}

Audio::~Audio() {
  // Detach the sources so that a later ReleaseVoice() on one returns early instead of calling into
  // a destroyed system.
  for (Entry& e : voices_) {
    if (AudioSource* s = e.source.Get()) {
      s->audio_ = nullptr;
      s->voice_ = 0;
    }
  }
}

VoiceId Audio::Acquire(AudioSource& source) {
  const VoiceId voice = backend_->CreateVoice();
  if (voice != 0) voices_.push_back({&source, voice, source.Settings()});
  return voice;
}

void Audio::Start(VoiceId voice, const AudioSource& source) {
  const VoiceSettings settings = source.Settings();
  backend_->Play(voice, source.clip, settings);
  // Remember what Play() was given, so the next update does not send the same settings again.
  for (Entry& e : voices_)
    if (e.voice == voice) e.applied = settings;
}

void Audio::Release(VoiceId voice) {
  // Entries are matched by voice id, and a backend may hand a freed id out again, so the entry
  // must not outlive the voice.
  std::erase_if(voices_, [voice](const Entry& e) { return e.voice == voice; });
  backend_->DestroyVoice(voice);
}

void Audio::OnUpdate(World& world) {
  backend_->Advance(world.GetTime().unscaledDeltaTime);
  for (Entry& e : voices_) {
    const AudioSource* source = e.source.Get();
    if (!source) continue;
    const VoiceSettings now = source->Settings();
    if (now.volume == e.applied.volume && now.pitch == e.applied.pitch &&
        now.loop == e.applied.loop)
      continue;
    backend_->Apply(e.voice, now);
    e.applied = now;
  }
}

}  // namespace platform
