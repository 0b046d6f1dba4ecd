#include "Services.h"

#include "actors/ActorsComponents.h"
#include "core/CoreComponents.h"
#include "core/LocalData.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/KeyMover.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

namespace cortado {
namespace {

void RegisterComponents(platform::ComponentRegistry& registry) {
  platform::RegisterCoreComponents(registry);
  platform::RegisterRenderComponents(registry);
  platform::RegisterUiComponents(registry);
  platform::RegisterPhysicsComponents(registry);
  platform::RegisterCameraComponents(registry);
  platform::RegisterAnimComponents(registry);
  platform::RegisterNavComponents(registry);
  platform::RegisterAudioComponents(registry);
  game::RegisterCoreComponents(registry);
  game::RegisterActorsComponents(registry);
}

void AddSystems(platform::World& world, const Options& options, Backends& backends) {
  // Systems run their phase hooks in the order they are added here.
  auto* ui = world.AddSystem<platform::UiSystem>();
  ui->SetTermSource(backends.terms.get());
  world.AddSystem<platform::Physics>(world);
  platform::NavSystem::Of(world);
  world.AddSystem<platform::TweenSystem>();
  world.AddSystem<platform::CameraBrain>(world);
  world.AddSystem<platform::Audio>(options.headless ? nullptr : platform::OpenAudioDevice(),
                                   platform::ResourceClipLoader(*backends.resources));
}

// Picks the backends and makes them reachable through the world.
void ProvideServices(platform::World& world, const Options& options, Backends& backends) {
  backends.save = platform::OpenPlatformSave(options.saveDir);
  backends.resources = std::make_unique<platform::Resources>(world.Files().AssetRoot());
  backends.device = platform::CreatePlatformDevice();
  world.Provide<platform::PreferenceStore>(*backends.save.preferences);
  world.Provide<platform::RecordStore>(*backends.save.records);
  world.Provide<platform::Resources>(*backends.resources);
  world.Provide<platform::Device>(*backends.device);
  world.Provide<platform::UtcClock>(backends.clock);
  world.Provide<platform::Localization>(backends.localization);
  backends.terms = std::make_unique<platform::LocalizedTerms>(backends.localization);
}

// Physics queries name layers too; they read the same table as the scene files.
void ShareLayerNames(platform::SceneFiles& files) {
  for (int layer = 0; layer < 32; ++layer)
    if (std::string name = files.LayerName(layer); !name.empty())
      platform::LayerMask::SetLayerName(layer, std::move(name));
}

}  // namespace

std::vector<platform::ContentError> BuildWorld(platform::World& world, const Options& options,
                                               Backends& backends) {
  world.GetRandom().Seed(options.seed);
  std::vector<platform::ContentError> errors;
  ProvideServices(world, options, backends);
  platform::ContentError termsError;
  const std::string termsFile = world.Files().AssetRoot() + "/localization/terms.csv";
  if (!backends.localization.LoadFile(termsFile, &termsError)) errors.push_back(termsError);
  RegisterComponents(world.Components());
  AddSystems(world, options, backends);
  game::LocalData::Attach(world);
  platform::SceneFiles& files = world.Files();
  ShareLayerNames(files);
  if (files.RegisterScenes() == 0)
    errors.push_back({files.AssetRoot() + "/scenes", "", "", "no scene files"});
  return errors;
}

}  // namespace cortado
