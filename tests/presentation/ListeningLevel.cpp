/*
 * Builds a game level for tests on services they control, then drives it with taps and frames and
 * returns the sound it made. The constructor provides those services to the world before it adds
 * the game's systems and loads the scene, and it gathers failures in the error list instead of
 * throwing. Effects and music are replaced by sine tones of known pitch, rendered frame by frame
 * in step with the world. A test can therefore measure one pitch in the returned samples to learn
 * which clip was playing.
 */
#include "presentation/ListeningLevel.h"

#include <cassert>
#include <cmath>
#include <map>
#include <numbers>

#include "core/LocalData.h"
#include "game/GameSetup.h"
#include "platform/audio/Audio.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/RectTransform.h"

namespace test {
namespace {

// Each pitch fills the same number of samples: four pitches of one second at 22050 Hz make 88200.
// The peak of 12000 is about 0.37 of full scale, which leaves headroom when several tones are
// mixed.
platform::ClipPtr Steps(std::vector<float> pitches, float secondsEach) {
  auto clip = std::make_shared<platform::AudioClip>();
  clip->sampleRate = ListeningLevel::Rate;
  const int each = static_cast<int>(secondsEach * ListeningLevel::Rate);
  double phase = 0.0;  // continuous across steps, so no step clicks
  for (float hz : pitches) {
    for (int i = 0; i < each; ++i) {
      clip->samples.push_back(static_cast<std::int16_t>(12000.0 * std::sin(phase)));
      phase += 2.0 * std::numbers::pi * hz / ListeningLevel::Rate;
    }
  }
  return clip;
}

// Every clip the level names, as test tones: effects a quarter second long.
platform::ClipPtr TestClip(std::string_view path) {
  if (path == "Audio/Music") return Steps({std::begin(MusicSteps), std::end(MusicSteps)}, 1.0f);
  // Matches the path against "Audio/" plus each enum name, so a new effect gets its tone without a
  // change here. An unknown path gives no clip.
  for (std::size_t i = 0; i < platform::EnumCount<game::AudioType>(); ++i) {
    const auto type = static_cast<game::AudioType>(i);
    if (path == "Audio/" + std::string(platform::EnumName(type)))
      return Steps({ToneOf(type)}, 0.25f);
  }
  return nullptr;
}

}  // namespace

// Value 0 gives 330 Hz, value 1 gives 440 Hz and so on, which keeps the effects apart from each
// other and above the highest music step of 240 Hz.
float ToneOf(game::AudioType type) { return 330.0f + 110.0f * static_cast<float>(type); }

ListeningLevel::ListeningLevel(platform::MemoryStore& saves, const Options& options)
    : store(saves), resources(platform::FindAssetRoot()) {
  device.systemLanguage = options.systemLanguage;
  platform::ContentError termsError;
  const std::string root = platform::FindAssetRoot();
  if (!texts.LoadFile(root + "/localization/terms.csv", &termsError)) errors.push_back(termsError);
  terms = std::make_unique<platform::LocalizedTerms>(texts);

  platform::World& world = t.world;
  world.Provide<platform::PreferenceStore>(store);
  world.Provide<platform::RecordStore>(store);
  world.Provide<platform::Device>(device);
  world.Provide<platform::Localization>(texts);
  world.Provide<platform::Resources>(resources);
  // The service is provided only when a test asks for it, so other levels run without a language
  // forced on them.
  if (options.runLanguage) {
    runLanguage.language = *options.runLanguage;
    world.Provide<game::RunLanguage>(runLanguage);
  }

  game::RegisterGameComponents(world.Components());
  game::GameSystemsSettings systems;
  if (auto sound = platform::LoopbackAudio::Open(Rate)) {
    // The raw pointer is taken before ownership moves into the settings. It stays null when no
    // loopback device opens, and the level then runs without returning sound.
    loopback = sound.get();
    systems.audio = std::move(sound);
  }
  systems.clips = [](std::string_view path, platform::ContentError*) { return TestClip(path); };
  systems.terms = terms.get();
  game::AddGameSystems(world, std::move(systems));
  game::LocalData::Attach(world);
  game::LocalData::GameInit();
  world.Files().RegisterScenes();
  auto loaded = world.LoadScene(options.scene);
  errors.insert(errors.end(), loaded.begin(), loaded.end());
  // The first frame runs only on a level that loaded without errors, so tests should look at the
  // error list before they use nodes.
  if (errors.empty()) Run(TestWorld::Frame);
}

std::vector<std::int16_t> ListeningLevel::Run(double seconds) {
  std::vector<std::int16_t> out;
  // Rounds to whole frames and runs at least one, so even Run(0) steps the world once.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / TestWorld::Frame)));
  // Integer division gives 22050 / 60 = 367 samples a frame, so 60 frames return 22020 samples.
  constexpr int PerFrame = Rate / 60;
  for (int f = 0; f < frames; ++f) {
    // What the frame started plays while the next frame is made, as on a real device.
    t.Step();
    if (!loopback) continue;
    out.resize(out.size() + PerFrame);
    loopback->Render({out.data() + out.size() - PerFrame, PerFrame});
  }
  return out;
}

platform::Node& ListeningLevel::Node(const char* path) const {
  platform::Node* node = t.world.Find(path);
  assert(node && "a node of the level contract");
  return *node;
}

void ListeningLevel::Tap(const char* path) {
  const auto* rect = Node(path).GetComponent<platform::RectTransform>();
  assert(rect && "a UI element");
  const glm::vec2 at = rect->ScreenRect().Center();
  // Press and release are both given before the single step, so one frame handles the whole tap.
  // That frame's sound is not rendered here; a later Run plays it.
  t.PointerDown(at.x, at.y);
  t.PointerUp(at.x, at.y);
  t.Step();
}

void ListeningLevel::OpenSettings() {
  Tap("Canvas/Hud/Setting/Btn");
  Run(0.5);
}

void ListeningLevel::TapSetting(const std::string& control) {
  Tap(("Canvas/SettingPage/Content/Rows/" + control).c_str());
}

std::string ListeningLevel::Errors() const {
  std::string text;
  for (const auto& e : errors) text += e.ToString() + "\n";
  return text;
}

// The recurrence resonates at the wanted pitch, and the final scaling turns its energy into an
// amplitude averaged over the span. A 0.25 s tone with a peak of 12000 in a 0.3 s span comes to
// about 0.37 * 0.25 / 0.3 = 0.31 before any mixing volume, well over the 0.05 that Heard asks for.
float Strength(const std::vector<std::int16_t>& samples, float hz) {
  if (samples.empty()) return 0.0f;
  // Goertzel: the energy of one frequency over the whole span.
  const double w = 2.0 * std::numbers::pi * hz / ListeningLevel::Rate;
  const double coefficient = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (std::int16_t x : samples) {
    const double s0 = x / 32768.0 + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return static_cast<float>(2.0 * std::sqrt(power) / static_cast<double>(samples.size()));
}

}  // namespace test
