#include "Services.h"

#include <iostream>

#include "core/LocalData.h"
#include "game/GameSetup.h"
#include "platform/audio/AudioBackend.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"

namespace cortado {
namespace {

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
  world.Provide<platform::UtcClock>(backends.clock);
  world.Provide<platform::Localization>(backends.localization);
  backends.terms = std::make_unique<platform::LocalizedTerms>(backends.localization);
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
