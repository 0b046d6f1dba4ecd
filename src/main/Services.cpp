#include "Services.h"

#include "actors/ActorsComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraComponents.h"
#include "platform/nav/NavComponents.h"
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
  game::RegisterActorsComponents(registry);
}

void AddSystems(platform::World& world, const Options& /*options*/) {
  // Systems run their phase hooks in the order they are added here.
  world.AddSystem<platform::UiSystem>();
  world.AddSystem<platform::Physics>(world);
  world.AddSystem<platform::TweenSystem>();
  world.AddSystem<platform::CameraBrain>(world);
}

// Physics queries name layers too; they read the same table as the scene files.
void ShareLayerNames(platform::SceneFiles& files) {
  for (int layer = 0; layer < 32; ++layer)
    if (std::string name = files.LayerName(layer); !name.empty())
      platform::LayerMask::SetLayerName(layer, std::move(name));
}

}  // namespace

std::vector<platform::ContentError> BuildWorld(platform::World& world, const Options& options) {
  world.GetRandom().Seed(options.seed);
  RegisterComponents(world.Components());
  AddSystems(world, options);
  platform::SceneFiles& files = world.Files();
  ShareLayerNames(files);
  std::vector<platform::ContentError> errors;
  if (files.RegisterScenes() == 0)
    errors.push_back({files.AssetRoot() + "/scenes", "", "", "no scene files"});
  return errors;
}

}  // namespace cortado
