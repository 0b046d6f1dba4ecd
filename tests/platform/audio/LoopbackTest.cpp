/*
 * Plays a 440 Hz tone through the real audio system into an OpenAL loopback device and measures
 * the samples that come out, so that pitch, looping, seeking and volume are judged by sound rather
 * than by reported state. Run advances rendering and the game together, frame by frame, and Listen
 * reduces the result to a duration and a frequency. Component changes are made between runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestClips.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlLoopback.h"
#include "support/TestWorld.h"

namespace {

using platform::AudioSource;

constexpr int Rate = 22050;
// OpenAL fades a stopped voice (and a restarted voice's gain) over a few milliseconds so that
// nothing clicks; measurements allow for it.
constexpr float Declick = 0.005f;

/// What came out of the loopback device: how long it sounded and at what frequency.
struct Heard {
  float seconds = 0;  ///< from the first to the last audible sample
  float hz = 0;       ///< from rising zero crossings over the audible span
};

// The threshold of 1000 is well below the tone's amplitude of 16000 but above the residue of a
// fade. Only the first and last audible samples count, so a gap in the middle does not shorten the
// duration. Silence gives zero for both values.
Heard Listen(const std::vector<std::int16_t>& out) {
  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    if (std::abs(out[i]) > 1000) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) return {};
  int crossings = 0, firstCrossing = -1, lastCrossing = -1;
  for (int i = first + 1; i <= last; ++i) {
    if (out[i - 1] < 0 && out[i] >= 0) {
      if (firstCrossing < 0) firstCrossing = i;
      lastCrossing = i;
      ++crossings;
    }
  }
  const float span = static_cast<float>(lastCrossing - firstCrossing) / Rate;
  // N rising crossings enclose N - 1 periods: three crossings spread over 100 samples are 2 / (100
  // / 22050) = 441 Hz. With fewer than two the span is zero, hence the guard against dividing by
  // it.
  return {static_cast<float>(last - first) / Rate, crossings > 1 ? (crossings - 1) / span : 0.0f};
}

struct Loopback : ::testing::Test {
  void SetUp() override {
    auto device = platform::LoopbackAudio::Open(Rate);
    // Skipping in SetUp also keeps the test body from running, so the null loopback and source
    // pointers are never used.
    if (!device) GTEST_SKIP() << "this OpenAL has no loopback device";
    // The raw pointer is taken before ownership moves to the audio system; it is good only while
    // the world keeps that system.
    loopback = device.get();
    t.world.AddSystem<platform::Audio>(std::move(device));
    source = t.Node("Speaker")->AddComponent<AudioSource>();
    source->clip = test::Tone(440, 0.5f, Rate);
  }

  /// Runs `seconds` of game frames, rendering the device alongside them.
  std::vector<std::int16_t> Run(float seconds) {
    std::vector<std::int16_t> out;
    // Integer division gives 367 samples a frame, so a run of one second yields 22020 samples,
    // slightly less than 22050. The tolerances absorb this.
    const int perFrame = Rate / 60;
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
      std::vector<std::int16_t> chunk(perFrame);
      loopback->Render(chunk);
      out.insert(out.end(), chunk.begin(), chunk.end());
      t.Step();
    }
    return out;
  }

  test::TestWorld t;
  platform::LoopbackAudio* loopback = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(Loopback, HigherPitchIsShorterAndHigher) {
  source->Play();
  const Heard normal = Listen(Run(1.0f));
  ASSERT_NEAR(normal.seconds, 0.5f, 0.01f);
  ASSERT_NEAR(normal.hz, 440.0f, 5.0f);

  source->pitch = 1.4f;
  source->Play();
  const Heard high = Listen(Run(1.0f));
  EXPECT_NEAR(high.seconds, 0.5f / 1.4f, 0.01f);
  EXPECT_NEAR(high.hz, 440.0f * 1.4f, 8.0f);
}

TEST_F(Loopback, PitchChangedWhilePlayingTakesEffectWithinAFrame) {
  source->Play();
  Run(0.1f);
  source->pitch = 2.0f;
  // One frame for the new pitch to reach the voice; its output is left out of the measurement.
  Run(1.0f / 60.0f);
  const Heard rest = Listen(Run(0.5f));
  EXPECT_NEAR(rest.hz, 880.0f, 12.0f);
  // About 0.383 s of the clip is left, which lasts about 0.192 s at double speed.
  EXPECT_NEAR(rest.seconds, (0.5f - 0.1f - 1.0f / 60.0f) / 2.0f, 0.02f);
}

TEST_F(Loopback, LoopingRestartsUntilStopped) {
  source->loop = true;
  source->Play();
  const Heard looping = Listen(Run(1.6f));
  EXPECT_GT(looping.seconds, 1.55f) << "a looping 0.5 s clip keeps sounding";
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), std::fmod(1.6f, 0.5f), 0.03f);

  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_LT(Listen(Run(0.5f)).seconds, Declick) << "nothing after Stop";
}

TEST_F(Loopback, SeekMovesTheRemainingSound) {
  source->Play();
  source->SetTime(0.4f);
  EXPECT_NEAR(Listen(Run(0.5f)).seconds, 0.1f, 0.02f);
}

TEST_F(Loopback, DestroyingAPlayingSourceSilencesIt) {
  source->loop = true;
  source->Play();
  Run(0.1f);
  source->GetNode().Destroy();
  t.Step();
  EXPECT_LT(Listen(Run(0.3f)).seconds, Declick);
}

TEST_F(Loopback, VolumeScalesTheOutput) {
  auto peak = [&](float volume) {
    source->volume = volume;
    source->Play();
    const auto out = Run(0.3f);
    int p = 0;
    // Skips the first 220 samples (10 ms), where the gain may still be moving from the previous
    // volume. Without this the run at volume 0 could pick up the tail of the one at 0.5.
    for (auto s = out.begin() + static_cast<int>(Declick * 2 * Rate); s != out.end(); ++s)
      p = std::max(p, std::abs(static_cast<int>(*s)));
    source->Stop();
    return p;
  };
  const int full = peak(1.0f);
  EXPECT_GT(full, 5000);
  EXPECT_NEAR(peak(0.5f), full / 2, full / 20);
  EXPECT_LE(peak(0.0f), 2) << "silent but for rounding";
}

}  // namespace
