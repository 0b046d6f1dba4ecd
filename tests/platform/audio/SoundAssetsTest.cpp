/*
 * Checks the shipped sound files themselves rather than the player: that each effect in the sound
 * table has a clip of sensible length and loudness, that the looping sounds join smoothly, and
 * that sources can find clips by path. Files are read from the Resources folder under
 * CORTADO_ASSETS, or under "assets" in the working directory when the variable is unset. Where a
 * sound generator is built in, its output is also compared byte for byte with the committed files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

fs::path ResourceFolder() {
  const char* assets = std::getenv("CORTADO_ASSETS");
  return fs::path(assets ? assets : "assets") / "Resources";
}

// Takes a path without extension, relative to the Resources folder. A failed load is recorded as a
// test failure with its reason, but null is still returned, so callers that go on to use the clip
// assert on it first.
platform::ClipPtr Load(const std::string& assetPath) {
  platform::ContentError error;
  auto clip = platform::LoadWav(ResourceFolder() / (assetPath + ".wav"), &error);
  EXPECT_TRUE(clip) << error.ToString();
  return clip;
}

struct Level {
  float peak = 0;  ///< of full scale
  float rms = 0;
};

Level Measure(const platform::AudioClip& clip) {
  double sum = 0;
  int peak = 0;
  for (std::int16_t s : clip.samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Summed in double because one squared sample can reach 2^30, and a few of those would
    // overflow an int.
    sum += static_cast<double>(s) * s;
  }
  // Scales to 0..1 of full 16-bit range, so a peak of 16384 reads as 0.5.
  return {peak / 32768.0f, static_cast<float>(std::sqrt(sum / clip.samples.size()) / 32768.0)};
}

// The one-shot effects, in the order of their type numbers.
const char* const EffectTypes[] = {"Check",   "LotReward",   "SignIn",    "Money",
                                   "Upgrade", "RandomEvent", "Stack",     "Unlock",
                                   "PutIn",   "GetMoney",    "BuildDone", "GetReward"};

TEST(SoundAssets, EveryEffectTypeHasAnAudibleUnclippedClip) {
  std::ifstream in(ResourceFolder() / "GameData/AudioData.json");
  ASSERT_TRUE(in) << "the sound table is missing";
  // With exceptions turned off, malformed JSON gives a discarded value, which is not an object and
  // so fails the next assertion instead of throwing.
  const auto table = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(table.is_object() && table["data"].is_array())
      << "the sound table is not {data: [...]}";

  for (int type = 0; type < static_cast<int>(std::size(EffectTypes)); ++type) {
    SCOPED_TRACE(EffectTypes[type]);
    // A row without audioType reads as -1 and matches no effect. The loop index is the type
    // number, so the order of EffectTypes has to agree with the table.
    const auto row = std::find_if(table["data"].begin(), table["data"].end(),
                                  [&](const auto& r) { return r.value("audioType", -1) == type; });
    ASSERT_NE(row, table["data"].end()) << "no row";
    // A missing volume reads as 0 and fails the check below.
    const float volume = row->value("volume", 0.0f);
    EXPECT_GT(volume, 0.0f);
    EXPECT_LE(volume, 1.0f);
    const auto clip = Load(row->value("audio", ""));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_GT(clip->Length(), 0.05f);
    EXPECT_LT(clip->Length(), 2.0f) << "effects are short";
    const Level level = Measure(*clip);
    EXPECT_GT(level.peak, 0.3f) << "too quiet";
    EXPECT_LT(level.peak, 0.95f) << "clipped or at the edge";
    EXPECT_GT(level.rms, 0.03f) << "mostly silent";
    // A clip that ends far from zero drops abruptly to silence, which is heard as a click.
    EXPECT_LT(std::abs(clip->samples.back()), 100) << "ends with a click";
  }
}

TEST(SoundAssets, LoopsJoinWithoutAClick) {
  for (const char* name : {"Audio/Unlock", "Audio/Music"}) {
    SCOPED_TRACE(name);
    const auto clip = Load(name);
    ASSERT_TRUE(clip);
    const Level level = Measure(*clip);
    EXPECT_GT(level.rms, 0.03f);
    EXPECT_LT(level.peak, 0.95f);
    // The jump from the last sample to the first must look like any other step of the wave.
    int largestStep = 0;
    for (std::size_t i = 1; i < clip->samples.size(); ++i)
      largestStep = std::max(largestStep, std::abs(clip->samples[i] - clip->samples[i - 1]));
    // When the clip loops, the first sample directly follows the last, so that jump is held to the
    // largest step found inside the clip.
    EXPECT_LE(std::abs(clip->samples.front() - clip->samples.back()), largestStep);
  }
  EXPECT_GE(Load("Audio/Music")->Length(), 6.0f) << "music that repeats too soon grates";
}

TEST(SoundAssets, SourcesFindClipsInTheResources) {
  test::TestWorld t;
  // Resources is given the assets folder, not the Resources folder within it, hence parent_path.
  auto* audio = t.world.AddSystem<platform::Audio>(
      nullptr, platform::ResourceClipLoader(platform::Resources(ResourceFolder().parent_path())));
  const struct {
    const char* path;
    bool plays;
  } cases[] = {{"Audio/Music", true},
               {"Audio/Stack", true},
               {"Audio/None", false},
               {"../Audio/Music", false}};
  // The last case tries to climb out of the resource folder with ".." and must fail like a missing
  // file.
  for (const auto& c : cases) {
    auto* source = t.Node(c.path)->AddComponent<platform::AudioSource>();
    source->clipPath = c.path;
    source->Play();
    EXPECT_EQ(source->IsPlaying(), c.plays) << c.path;
  }
  // Errors are kept in the order of the failed plays, so the first one belongs to "Audio/None".
  ASSERT_EQ(audio->ClipErrors().size(), 2u);
  EXPECT_NE(audio->ClipErrors()[0].ToString().find("Audio/None"), std::string::npos)
      << audio->ClipErrors()[0].ToString();
}

#ifdef CORTADO_SOUNDGEN
TEST(SoundAssets, CommittedSoundsMatchTheGenerator) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path out = fs::temp_directory_path() / ("cortado-sounds-" + std::to_string(::getpid()));
  fs::create_directories(out);
  ASSERT_EQ(std::system((std::string(CORTADO_SOUNDGEN) + " " + out.string()).c_str()), 0);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(out)) {
    ++files;
    auto read = [](const fs::path& p) {
      std::ifstream f(p, std::ios::binary);
      return std::vector<char>{std::istreambuf_iterator<char>(f), {}};
    };
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files' bytes.
    EXPECT_TRUE(read(entry.path()) == read(ResourceFolder() / "Audio" / entry.path().filename()))
        << entry.path().filename() << " differs: run `cmake --build <build> --target sounds`";
  }
  // The loop above sees only generated files, so a generator that wrote too few would pass it; 12
  // effects and the music make 13.
  EXPECT_EQ(files, static_cast<int>(std::size(EffectTypes)) + 1) << "every effect and the music";
  fs::remove_all(out);
}
#endif

}  // namespace
