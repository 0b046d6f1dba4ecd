#include "platform/audio/AlAudio.h"

#include <algorithm>

#include "platform/audio/NullAudio.h"

namespace platform {
namespace {

void SetSettings(ALuint source, const VoiceSettings& s) {
  alSourcef(source, AL_GAIN, std::max(s.volume, 0.0f));
  alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.01f, 10.0f));  // AL rejects pitch <= 0
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace

AlAudio::AlAudio(ALCdevice* device, const ALCint* attributes) : device_(device) {
  if (!device_) return;
  context_ = alcCreateContext(device_, attributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    if (context_) alcDestroyContext(context_);
    context_ = nullptr;
    return;
  }
  // Flat sound: every voice sits on the listener, no distance fall-off.
  alDistanceModel(AL_NONE);
}

AlAudio::~AlAudio() {
  if (context_) {
    for (const auto& [source, length] : voices_) alDeleteSources(1, &source);
    for (const auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

VoiceId AlAudio::CreateVoice() {
  if (!context_) return 0;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;  // the device ran out of sources: that voice is mute
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  voices_[source] = 0.0f;
  return source;
}

void AlAudio::DestroyVoice(VoiceId voice) {
  if (voices_.erase(voice) == 0) return;
  alSourceStop(voice);
  alDeleteSources(1, &voice);
}

ALuint AlAudio::BufferFor(const AudioClip& clip) {
  if (auto it = buffers_.find(clip.id); it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
               clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * 2), clip.sampleRate);
  buffers_[clip.id] = buffer;
  return buffer;
}

void AlAudio::Play(VoiceId voice, const ClipPtr& clip, const VoiceSettings& settings) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(voice);
  if (!clip || clip->Frames() == 0) return;
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferFor(*clip)));
  it->second = clip->Length();
  SetSettings(voice, settings);
  alSourcePlay(voice);
}

void AlAudio::Stop(VoiceId voice) {
  if (voices_.contains(voice)) alSourceStop(voice);
}

void AlAudio::Apply(VoiceId voice, const VoiceSettings& settings) {
  if (voices_.contains(voice)) SetSettings(voice, settings);
}

bool AlAudio::IsPlaying(VoiceId voice) const {
  if (!voices_.contains(voice)) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float AlAudio::Position(VoiceId voice) const {
  if (!IsPlaying(voice)) return 0.0f;
  ALfloat seconds = 0.0f;
  alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AlAudio::Seek(VoiceId voice, float seconds) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !IsPlaying(voice)) return;
  // An offset at or past the end is an AL error; stay just inside the clip.
  alSourcef(voice, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, it->second * 0.999f));
}

}  // namespace platform

namespace platform {

std::unique_ptr<AudioBackend> OpenAudioDevice() {
  // OpenAL does not fall back when there is no sound card: go silent instead. In the browser
  // this is emscripten's OpenAL over Web Audio.
  if (ALCdevice* device = alcOpenDevice(nullptr)) {
    auto audio = std::make_unique<AlAudio>(device, nullptr);
    if (audio->Ok()) return audio;
  }
  return std::make_unique<NullAudio>();
}

}  // namespace platform
