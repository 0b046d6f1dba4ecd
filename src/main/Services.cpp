#include "Services.h"

#include <iostream>

#include "core/LocalData.h"
#include "game/GameSetup.h"
#include "platform/adnet/NeverFillAdNetwork.h"
#include "platform/adnet/SimulatedAdNetwork.h"
#include "platform/audio/AudioBackend.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"

namespace cortado {
namespace {

// The committed config, then the flag (checked when it was parsed), then the mode: a headless
// run closes its ads by itself and is the same every time.
void ProvideAds(platform::World& world, const Options& options, Backends& backends) {
  platform::AdNetworkSettings& settings = backends.adSettings;
  platform::ContentError error;
  const std::string file(platform::AdNetworkSettingsFile);
  if (auto text = backends.resources->LoadText(file, &error)) {
    for (const auto& problem : platform::ReadAdNetworkSettings(*text, file, settings))
      std::cerr << "cortado: " << problem.ToString() << "\n";
  } else {
    std::cerr << "cortado: " << error.ToString() << " (ads use their defaults)\n";
  }
  if (!options.ads.empty()) platform::ApplyAdNetworkFlag(options.ads, settings, nullptr);
  settings.autoClose = options.headless;
  settings.deterministic = options.headless;
  settings.seed = options.seed;
  if (settings.network == platform::AdNetworkKind::Simulated) {
    auto simulated =
        std::make_unique<platform::SimulatedAdNetwork>(settings, backends.device.get());
    world.Provide<platform::AdScreen>(*simulated);
    backends.ads = std::move(simulated);
  } else {
    backends.ads = std::make_unique<platform::NeverFillAdNetwork>();
  }
  world.Provide<platform::AdNetwork>(*backends.ads);
  world.Provide<platform::AdNetworkSettings>(settings);
}

// Picks the backends and makes them reachable through the world.
void ProvideServices(platform::World& world, const Options& options, Backends& backends) {
  backends.save = platform::OpenPlatformSave(options.saveDir);
  backends.resources = std::make_unique<platform::Resources>(world.Files().AssetRoot());
  backends.device = platform::CreatePlatformDevice();
  world.Provide<platform::PreferenceStore>(*backends.save.preferences);
  world.Provide<platform::RecordStore>(*backends.save.records);
  if (backends.save.transactions)
    world.Provide<platform::SaveTransactions>(*backends.save.transactions);
  world.Provide<platform::Resources>(*backends.resources);
  world.Provide<platform::Device>(*backends.device);
  // A clock started at `--now` runs with the world's real time, so a headless run (faster than
  // real time) sees its days turn as the game does.
  if (auto start = platform::ParseIsoDateTime(options.now))
    backends.clock = std::make_unique<platform::StartedUtcClock>(
        *start, [&world] { return world.GetTime().unscaledTime; });
  else
    backends.clock = std::make_unique<platform::SystemUtcClock>();
  world.Provide<platform::UtcClock>(*backends.clock);
  world.Provide<platform::Localization>(backends.localization);
  backends.terms = std::make_unique<platform::LocalizedTerms>(backends.localization);
  if (auto language = game::LanguageFromName(options.lang)) {
    backends.language.language = *language;
    world.Provide<game::RunLanguage>(backends.language);
  }
  ProvideAds(world, options, backends);
}

}  // namespace

std::vector<platform::ContentError> BuildWorld(platform::World& world, const Options& options,
                                               Backends& backends) {
  world.GetRandom().Seed(options.seed);
  std::vector<platform::ContentError> errors;
  ProvideServices(world, options, backends);
  // Without the term table labels show their keys: worth a word, not worth refusing to run.
  platform::ContentError termsError;
  const std::string termsFile = world.Files().AssetRoot() + "/localization/terms.csv";
  if (!backends.localization.LoadFile(termsFile, &termsError))
    std::cerr << "cortado: " << termsError.ToString() << "\n";
  game::RegisterGameComponents(world.Components());
  game::GameSystemsSettings systems;
  if (!options.headless) systems.audio = platform::OpenAudioDevice();
  systems.clips = platform::ResourceClipLoader(*backends.resources);
  systems.terms = backends.terms.get();
  game::AddGameSystems(world, std::move(systems));
  game::LocalData::Attach(world);
  platform::SceneFiles& files = world.Files();
  if (files.RegisterScenes() == 0)
    errors.push_back({files.AssetRoot() + "/scenes", "", "", "no scene files"});
  return errors;
}

}  // namespace cortado
