#include "actors/MainScene.h"

#include <cassert>

#include "game/GameSetup.h"
#include "platform/scene/SceneFiles.h"

namespace test {

void WireGame(platform::World& world) {
  game::RegisterGameComponents(world.Components());
  game::AddGameSystems(world);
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
