#include "actors/MainScene.h"

#include <cassert>

#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "game/GameSetup.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFiles.h"

namespace test {

void WireGame(platform::World& world, const platform::TermSource* terms) {
  game::RegisterGameComponents(world.Components());
  game::GameSystemsSettings settings;
  settings.terms = terms;
  game::AddGameSystems(world, std::move(settings));
}

std::vector<platform::Node*> PooledNodes(const std::string& name) {
  std::vector<platform::Node*> nodes;
  for (const auto& handle : game::ObjectPool::Instance().poolsDict[name])
    if (handle) nodes.push_back(handle.Get());  // nodes of earlier tests' worlds are gone
  return nodes;
}

MainScene::MainScene(const platform::TermSource* terms)
    : resources(std::make_unique<platform::Resources>(platform::FindAssetRoot())) {
  t.world.Provide<platform::PreferenceStore>(store);
  t.world.Provide<platform::RecordStore>(store);
  t.world.Provide<platform::Resources>(*resources);
  WireGame(t.world, terms);
  game::LocalData::Attach(t.world);
  game::LocalData::GameInit();
  t.world.Files().RegisterScenes();
  errors = t.world.LoadScene("Main");
  if (errors.empty()) t.Step();
}

// The world goes first (members end in reverse order), while the stores it uses still stand.
MainScene::~MainScene() = default;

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
