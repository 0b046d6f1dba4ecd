/*
 * Plays one-shot effects by looking up a table row and starting its clip on an idle source from a
 * growing pool. OnCreate loads the table and resolves each row's clip before it gathers the pool
 * from the scene node, so playing an effect needs no loading. The unlock loop and the music have
 * sources of their own outside the lookup. Music is brought in line with its setting only when
 * GetBackground is called, and its position is carried in backgroundTime.
 */
#include "presentation/AudioManager.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/DataAsset.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/storage/JsonRecord.h"
#include "presentation/SettingsManager.h"

namespace game {
namespace {

constexpr const char* TablePath = "GameData/AudioData";

/// A purchase done or a reward paid is felt as well as heard.
constexpr bool Buzzes(AudioType type) {
  return type == AudioType::BuildDone || type == AudioType::Upgrade ||
         type == AudioType::LotReward || type == AudioType::GetReward;
}

}  // namespace

void AudioManager::OnCreate() {
  Singleton::OnCreate();
  // An object that is not the current instance stops here, with no table, no voices and no report
  // entry.
  if (Instance() != this) return;
  LoadTable();
  if (audioSource) {
    for (platform::AudioSource* voice :
         audioSource->GetNode().GetComponents<platform::AudioSource>())
      voices_.emplace_back(voice);
  }
  report_ = GetWorld().GetReport().Add("Audio", [this](platform::ReportWriter& out) {
    out.Flag("music", GetBackAudio());
    out.Flag("sound", GetSoundAudio());
    out.Flag("musicPlaying", background && background->IsPlaying());
    out.Number("voices", Voices());
    out.Number("effectsPlayed", effectsPlayed_);
    if (!problems_.empty()) out.Texts("problems", problems_);
  });
}

void AudioManager::OnDestroy() {
  // The report callback captures this, so it has to be removed before the object goes away.
  if (report_) GetWorld().GetReport().Remove(report_);
  Singleton::OnDestroy();
}

void AudioManager::LoadTable() {
  const auto* resources = GetWorld().Service<platform::Resources>();
  if (!resources) return;
  platform::ContentError error;
  const auto json = platform::LoadDataAsset(*resources, TablePath, &error);
  std::string fault;
  if (!json) {
    problems_.push_back(error.ToString());
  } else if (!platform::OverwriteFromJsonValue(*json, audioData_, &fault)) {
    // Anything but a table of rows counts as no table.
    audioData_ = {};
    problems_.push_back(std::string(TablePath) + ": " + fault);
  }
  // Without an audio system every clip stays null and no missing clip is reported; the rows
  // themselves remain.
  auto* audio = GetWorld().GetSystem<platform::Audio>();
  for (AudioItemData& row : audioData_.data) {
    row.clip = audio ? audio->Clip(row.audio) : nullptr;
    if (audio && !row.clip) problems_.push_back(std::string(TablePath) + ": no clip " + row.audio);
  }
}

platform::AudioSource* AudioManager::FreeVoice() {
  // Handles whose source is gone are skipped but not erased, so Voices() still counts them.
  for (const auto& voice : voices_)
    if (voice && !voice->IsPlaying()) return voice.Get();
  if (!audioSource) return nullptr;
  auto* added = audioSource->GetNode().AddComponent<platform::AudioSource>();
  added->playOnEnable = false;
  voices_.emplace_back(added);
  return added;
}

void AudioManager::PlayAudio(AudioType type) {
  if (Buzzes(type)) {
    // Runs ahead of the sound check, so purchases and rewards still buzz with sound switched off.
    if (auto* settings = SettingsManager::Instance()) settings->Vibrate();
  }
  if (!GetSoundAudio()) return;
  const AudioItemData* row = audioData_.GetAudioItemData(type);
  // A voice is requested only once a row is found, so a type missing from the table cannot grow
  // the pool.
  platform::AudioSource* voice = row ? FreeVoice() : nullptr;
  if (!voice) return;
  voice->clip = row->clip;
  voice->volume = row->volume;
  voice->Play();
  ++effectsPlayed_;
}

void AudioManager::GetStackSound(int position) {
  if (!GetSoundAudio()) return;
  const AudioItemData* row = audioData_.GetAudioItemData(AudioType::Stack);
  platform::AudioSource* voice = row ? FreeVoice() : nullptr;
  if (!voice) return;
  voice->clip = row->clip;
  // Position 0 plays at 1.0 and position 10 at 1.4; 37 gives 2.48, and from 38 on the cap of 2.5
  // holds.
  voice->pitch = std::min(1.0f + 0.04f * static_cast<float>(position), 2.5f);
  voice->Play();
  ++effectsPlayed_;
}

void AudioManager::PlayUnlockAudio() {
  if (GetSoundAudio() && unlockSource) unlockSource->Play();
}

void AudioManager::StopUnlockAudio() {
  if (unlockSource && unlockSource->IsPlaying()) unlockSource->Stop();
}

void AudioManager::GetBackground() {
  if (!background) return;
  const bool playing = background->IsPlaying();
  if (GetBackAudio() && !playing) {
    background->Play();
    // Seeks to the second StopBackground saved, or to 0 if the music has not been stopped yet.
    background->SetTime(backgroundTime);
  } else if (!GetBackAudio() && playing) {
    StopBackground();
  }
}

void AudioManager::StopBackground() {
  if (!background || !background->IsPlaying()) return;
  // The position is read before Stop. The early return above keeps a second call from overwriting
  // the saved time once the music is silent.
  backgroundTime = background->GetTime();
  background->Stop();
}

bool AudioManager::GetBackAudio() const {
  const SettingsManager* settings = SettingsManager::Instance();
  return !settings || settings->settingsData.music;
}

bool AudioManager::GetSoundAudio() const {
  const SettingsManager* settings = SettingsManager::Instance();
  return !settings || settings->settingsData.sound;
}

}  // namespace game
