// The game's sound as the device plays it: the level "Main" with every clip replaced by a
// test tone of its own pitch, rendered through an OpenAL loopback device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "platform/audio/AudioSource.h"
#include "presentation/AudioManager.h"
#include "presentation/ListeningLevel.h"

namespace test {
namespace {

using game::AudioManager;
using game::AudioType;

// Each test starts the level afresh on an empty store, plays sounds through the manager and judges
// them by the tones found in the rendered output. Time passes for the sound only as the level is
// run, so each check listens to the stretch its own Run call returns.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(level.errors.empty()) << level.Errors();
    // The skip leaves SetUp at once, and the test body does not run either.
    if (!level.Hears()) GTEST_SKIP() << "this OpenAL has no loopback device";
    ASSERT_TRUE(AudioManager::Instance());
  }
  AudioManager& Audio() const { return *AudioManager::Instance(); }
  // Counts the sources on the node that holds the manager's audioSource, which is the size of the
  // effect pool.
  int EffectSources() const {
    return static_cast<int>(
        Audio().audioSource->GetNode().GetComponents<platform::AudioSource>().size());
  }

  // Declared before the level, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the store outlives the level.
  platform::MemoryStore store;
  ListeningLevel level{store};
};

// The types the other parts of the game play, each with the part that plays it.
constexpr struct {
  AudioType type;
  const char* when;
} PlayedTypes[] = {
    {AudioType::Check, "a page opens or closes"},  {AudioType::LotReward, "a coin burst"},
    {AudioType::SignIn, "a day is signed"},        {AudioType::Money, "burst coins land"},
    {AudioType::Upgrade, "staff hired"},           {AudioType::RandomEvent, "a bonus appears"},
    {AudioType::PutIn, "an item handed over"},     {AudioType::GetMoney, "money picked up"},
    {AudioType::BuildDone, "a building is shown"}, {AudioType::GetReward, "magnets granted"},
};

TEST_F(AudioManagerTest, EveryEffectPlaysItsOwnClipAtItsRowsVolume) {
  level.Run(0.1);
  for (const auto& c : PlayedTypes) {
    const game::AudioItemData* row = Audio().Table().GetAudioItemData(c.type);
    ASSERT_TRUE(row && row->clip) << "no row with a clip for " << c.when;
    Audio().StopBackground();  // only the effect is heard
    Audio().PlayAudio(c.type);
    const auto out = level.Run(0.25);
    EXPECT_TRUE(Heard(out, ToneOf(c.type))) << c.when;
    // 12000 / 32768 is about 0.366. A row volume of 0.5 would give about 0.183, and the 20 %
    // margin would accept roughly 0.146 to 0.220.
    const float expected = 12000.0f / 32768.0f * row->volume;
    EXPECT_NEAR(Strength(out, ToneOf(c.type)), expected, expected * 0.2f) << c.when;
    // No other effect's tone may sound: this catches a row that points at another effect's clip,
    // and a previous effect that is still running.
    for (const auto& other : PlayedTypes) {
      if (other.type == c.type) continue;
      EXPECT_FALSE(Heard(out, ToneOf(other.type))) << c.when;
    }
    // Leaves the effect a little more time to end, so that its tail is not heard in the next
    // round.
    level.Run(0.1);
  }
  EXPECT_EQ(Audio().EffectsPlayed(), static_cast<int>(std::size(PlayedTypes)));
}

TEST_F(AudioManagerTest, FourEffectsAtOnceSoundTogetherOnFourVoices) {
  ASSERT_LE(EffectSources(), 2) << "the level starts the pool small";
  const AudioType four[] = {AudioType::Check, AudioType::Money, AudioType::PutIn,
                            AudioType::GetMoney};
  // No time passes between the four calls, so each effect finds the voices of the earlier ones
  // still busy.
  for (AudioType type : four) Audio().PlayAudio(type);
  EXPECT_EQ(EffectSources(), 4) << "the pool grew by one source for each busy voice";
  const auto out = level.Run(0.2);
  for (AudioType type : four) EXPECT_TRUE(Heard(out, ToneOf(type))) << platform::EnumName(type);

  // Long enough for the four effects to end and free their voices.
  level.Run(0.5);
  Audio().PlayAudio(AudioType::SignIn);
  EXPECT_EQ(EffectSources(), 4) << "a free voice is reused; the pool never shrinks";
  EXPECT_TRUE(Heard(level.Run(0.2), ToneOf(AudioType::SignIn)));
}

TEST_F(AudioManagerTest, TheStackSoundRisesWithTheStackUpToTwoAndAHalf) {
  const float tone = ToneOf(AudioType::Stack);
  const struct {
    int position;
    float pitch;
  } cases[] = {{0, 1.0f}, {10, 1.4f}, {37, 2.48f}, {50, 2.5f}};
  // The pitch rises by 0.04 for each position: 10 gives 1 + 0.4 = 1.4 and 37 gives 2.48. Position
  // 50 would give 3.0 and is held at 2.5.
  for (const auto& c : cases) {
    Audio().StopBackground();
    Audio().GetStackSound(c.position);
    const auto out = level.Run(0.3);
    EXPECT_TRUE(Heard(out, tone * c.pitch)) << "position " << c.position;
    // The two neighbours pin the pitch down: at position 10 the tone has to be at 1.4 times its
    // pitch, and not at 1.3 or 1.5.
    EXPECT_FALSE(Heard(out, tone * (c.pitch + 0.1f))) << "position " << c.position;
    EXPECT_FALSE(Heard(out, tone * (c.pitch - 0.1f))) << "position " << c.position;
  }
  // A voice keeps the pitch of its last use: the next effect on it plays high too.
  Audio().PlayAudio(AudioType::Check);
  EXPECT_TRUE(Heard(level.Run(0.2), ToneOf(AudioType::Check) * 2.5f));
}

TEST_F(AudioManagerTest, SoundOffStartsNothingButStillStopsThePaymentLoop) {
  level.OpenSettings();
  // With the music stopped, the payment loop is the sound to listen for.
  Audio().StopBackground();
  Audio().PlayUnlockAudio();
  const float loop = ToneOf(AudioType::Unlock);
  EXPECT_TRUE(Heard(level.Run(0.3), loop));

  level.TapSetting("Sound/SoundBtn");
  level.Run(0.3);  // the switch's own click
  EXPECT_EQ(store.GetString(game::Data::Settings),
            R"({"music":true,"sound":false,"vibration":true})");

  // Read after the switch's click, so that the click is not counted as an effect played with sound
  // off.
  const int before = Audio().EffectsPlayed();
  Audio().PlayAudio(AudioType::GetMoney);
  Audio().GetStackSound(3);
  Audio().PlayUnlockAudio();  // already running: not restarted either
  auto out = level.Run(0.3);
  EXPECT_FALSE(Heard(out, ToneOf(AudioType::GetMoney)));
  // Position 3 would sound at 1 + 3 * 0.04 = 1.12 times the tone.
  EXPECT_FALSE(Heard(out, ToneOf(AudioType::Stack) * 1.12f));
  EXPECT_TRUE(Heard(out, loop)) << "turning sound off cuts no running sound";
  EXPECT_EQ(Audio().EffectsPlayed(), before);

  Audio().StopUnlockAudio();
  // This short stretch is thrown away, so that the end of the loop does not count as the loop
  // still running.
  level.Run(0.05);
  EXPECT_FALSE(Heard(level.Run(0.3), loop)) << "stopped whatever the setting";
  Audio().PlayUnlockAudio();
  EXPECT_FALSE(Heard(level.Run(0.3), loop)) << "and not started again with sound off";
}

// Which step of the stand-in music sounds, or -1 for none.
int MusicStep(const std::vector<std::int16_t>& out) {
  // The earliest step heard wins: a stretch that runs from step 1 into step 2 is reported as 1.
  for (std::size_t i = 0; i < std::size(MusicSteps); ++i)
    if (Heard(out, MusicSteps[i])) return static_cast<int>(i);
  return -1;
}

TEST_F(AudioManagerTest, MusicTurnedOffAndOnResumesWhereItStoppedEvenWithAnAdBetween) {
  EXPECT_EQ(MusicStep(level.Run(0.3)), 0) << "the music starts with the level";
  level.OpenSettings();
  level.Run(0.5);  // into the second step
  level.TapSetting("Music/MusicBtn");
  level.Run(0.05);
  EXPECT_EQ(MusicStep(level.Run(0.3)), -1) << "music off";
  // The kept time covers the stretches run above and the time spent opening the page and tapping
  // the switch.
  EXPECT_NEAR(Audio().backgroundTime, 1.3f, 0.05f) << "the place it stopped at is kept";

  // The music is already off here, so neither this call nor GetBackground below may disturb the
  // kept time. If it were reset, the music would resume in step 0.
  Audio().StopBackground();  // an ad opens
  level.Run(1.0);
  Audio().GetBackground();  // and closes: the music stays off
  EXPECT_EQ(MusicStep(level.Run(0.3)), -1);

  level.TapSetting("Music/MusicBtn");
  const auto resumed = level.Run(0.3);
  EXPECT_EQ(MusicStep(resumed), 1) << "on again where it stopped, not from the start";
  // MusicStep alone names one step; this makes sure that the first step is not sounding.
  EXPECT_FALSE(Heard(resumed, MusicSteps[0]));

  // An ad while the music plays pauses it at its place too.
  level.Run(0.5);
  Audio().StopBackground();
  level.Run(0.05);
  // Two seconds go by in silence. They must not count as played time: the music was paused
  // somewhat past 2 s and has to go on in step 2.
  EXPECT_EQ(MusicStep(level.Run(2.0)), -1);
  Audio().GetBackground();
  EXPECT_EQ(MusicStep(level.Run(0.3)), 2);
}

}  // namespace
}  // namespace test
