#include "actors/MainScene.h"

#include <cassert>

#include "actors/ActorsComponents.h"
#include "core/CoreComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioComponents.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/KeyMover.h"
#include "platform/scene/SceneFiles.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

namespace test {

void WireGame(platform::World& world) {
  platform::ComponentRegistry& registry = world.Components();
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
  world.AddSystem<platform::UiSystem>();
  world.AddSystem<platform::Physics>(world);
  platform::NavSystem::Of(world);
  world.AddSystem<platform::TweenSystem>();
  world.AddSystem<platform::CameraBrain>(world);
  world.AddSystem<platform::Audio>();
}

MainScene::MainScene() {
  WireGame(t.world);
  t.world.Files().RegisterScenes();
  errors = t.world.LoadScene("Main");
  if (errors.empty()) t.Step();
}

game::PlayerManager& MainScene::Player() const {
  assert(game::PlayerManager::Instance());
  return *game::PlayerManager::Instance();
}

game::DragController& MainScene::Knob() const { return *Player().touch; }

game::GameManager& MainScene::Manager() const {
  assert(game::GameManager::Instance());
  return *game::GameManager::Instance();
}

platform::Node& MainScene::Node(const char* path) const {
  platform::Node* node = t.world.Find(path);
  assert(node && "a node of the level contract");
  return *node;
}

std::string MainScene::Errors() const {
  std::string text;
  for (const auto& e : errors) text += e.ToString() + "\n";
  return text;
}

}  // namespace test
