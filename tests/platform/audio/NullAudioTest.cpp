/*
 * Exercises playback with no sound device: first the silent backend called directly, then audio
 * sources in a world whose audio system was given no device. Time moves only when a test steps the
 * world, so positions can be predicted from clip length, pitch and elapsed seconds. The last tests
 * cover clip loading by path and a world with no audio system at all.
 */
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudio.h"
#include "support/TestWorld.h"

namespace {

using platform::AudioSource;

TEST(NullAudio, AcceptsEveryCallOnAnyVoice) {
  platform::NullAudio audio;
  const auto clip = test::Tone(440, 0.1f);
  // None of these voices has been created, so every call has to tolerate an unknown id, and also a
  // null clip, a negative volume, zero pitch and a seek far past the end.
  for (platform::VoiceId voice : {0u, 1u, 999u}) {
    audio.Play(voice, clip, {});
    audio.Play(voice, nullptr, {});
    audio.Apply(voice, {.volume = -1, .pitch = 0});
    audio.Seek(voice, 1e9f);
    audio.Stop(voice);
    audio.DestroyVoice(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.Position(voice), 0.0f);
  }
  audio.Advance(1.0f);
  const auto voice = audio.CreateVoice();
  audio.Play(voice, std::make_shared<platform::AudioClip>(), {});  // an empty clip never plays
  EXPECT_FALSE(audio.IsPlaying(voice));
  audio.DestroyVoice(voice);
  // Destroying a voice a second time must do nothing.
  audio.DestroyVoice(voice);
}

// The members initialise in declaration order, which matters here: the world comes first, then its
// audio system, then the source that plays through it.
struct SourceFixture : ::testing::Test {
  test::TestWorld t;
  platform::Audio* audio = t.world.AddSystem<platform::Audio>();
  AudioSource* source = t.Node("Speaker")->AddComponent<AudioSource>();
};

TEST_F(SourceFixture, PlaysForTheClipLengthDividedByPitch) {
  const struct {
    float pitch;
    float seconds;
  } cases[] = {{1.0f, 0.5f}, {2.0f, 0.25f}, {0.5f, 1.0f}};
  source->clip = test::Tone(440, 0.5f);
  for (const auto& c : cases) {
    source->pitch = c.pitch;
    source->Play();
    // Stops 0.05 s short of the expected end, then steps 0.1 s to pass it. At pitch 2 that is 0.2
    // s of real time, with the position at 0.4 s in the clip, and the end at 0.25 s falls inside
    // the next step.
    t.Step(c.seconds - 0.05);
    EXPECT_TRUE(source->IsPlaying()) << "pitch " << c.pitch;
    EXPECT_NEAR(source->GetTime(), (c.seconds - 0.05f) * c.pitch, 0.02f) << "pitch " << c.pitch;
    t.Step(0.1);
    EXPECT_FALSE(source->IsPlaying()) << "pitch " << c.pitch;
    EXPECT_EQ(source->GetTime(), 0.0f);
  }
}

TEST_F(SourceFixture, LoopingWrapsAndStopStops) {
  source->clip = test::Tone(440, 0.5f);
  source->loop = true;
  source->Play();
  t.Step(1.2);
  EXPECT_TRUE(source->IsPlaying());
  // 1.2 s into a 0.5 s loop is two full passes and 0.2 s.
  EXPECT_NEAR(source->GetTime(), 0.2f, 0.02f);
  source->Stop();
  t.Step();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SourceFixture, ResumesAtASavedPositionInRealTime) {
  source->clip = test::Tone(440, 4.0f);
  t.world.GetTime().timeScale = 0.0f;  // an ad pauses the game, not the music
  source->Play();
  // The seek follows Play. Half a second later the position is 2.5 + 0.5 = 3 s, although game time
  // is stopped.
  source->SetTime(2.5f);
  t.Step(0.5);
  EXPECT_NEAR(source->GetTime(), 3.0f, 0.02f);
}

TEST_F(SourceFixture, PlaysOnEnableAndStopsOnDisable) {
  source->clip = test::Tone(440, 1.0f);
  source->playOnEnable = true;
  // The node was already active when playOnEnable was set, so it is switched off and on to cause a
  // fresh enable.
  source->GetNode().SetActive(false);
  source->GetNode().SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSource, LoadsItsClipByPathOnce) {
  test::TestWorld t;
  int loads = 0;
  t.world.AddSystem<platform::Audio>(nullptr, [&](std::string_view path, platform::ContentError*) {
    ++loads;
    return path == "Audio/Tone" ? test::Tone(440, 1.0f) : nullptr;
  });
  auto* a = t.Node("A")->AddComponent<AudioSource>();
  auto* b = t.Node("B")->AddComponent<AudioSource>();
  auto* missing = t.Node("C")->AddComponent<AudioSource>();
  a->clipPath = b->clipPath = "Audio/Tone";
  missing->clipPath = "Audio/None";
  a->Play();
  b->Play();
  missing->Play();
  // The second attempt on the missing path must use the remembered miss and not call the loader
  // again.
  missing->Play();
  EXPECT_TRUE(a->IsPlaying());
  // Compares pointers: both sources share one loaded clip.
  EXPECT_EQ(a->clip, b->clip);
  EXPECT_FALSE(missing->IsPlaying());
  EXPECT_EQ(loads, 2) << "one load per path, a miss included";
}

TEST(AudioSource, WithoutAnAudioSystemIsSilent) {
  test::TestWorld t;
  auto* source = t.Node("Speaker")->AddComponent<AudioSource>();
  source->clip = test::Tone(440, 1.0f);
  source->Play();
  source->SetTime(0.5f);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->GetTime(), 0.0f);
  source->Stop();
}

}  // namespace
