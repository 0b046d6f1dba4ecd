/*
 * Builds a headless run of the level for tests and gives them short ways into it. A test picks a
 * save, the constructor provides its stores to the world, reads the player state and then loads
 * the scene, and the accessors reach the managers through their single instances. The pointer and
 * pool helpers work on a world that is already running.
 */
#include "actors/MainScene.h"

#include <cassert>

#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "game/GameSetup.h"
#include "platform/device/UtcClock.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFiles.h"
#include "platform/storage/MemoryStore.h"
#include "platform/ui/RectTransform.h"

namespace test {

platform::SaveStores FreshSave() {
  auto store = std::make_shared<platform::MemoryStore>();
  // One store fills the first two places, so both see the same data. The third stays null, and the
  // constructor below provides only the stores that are set.
  return {store, store, nullptr};
}

platform::SaveStores SaveWithBought(std::initializer_list<const char*> shop1) {
  auto store = std::make_shared<platform::MemoryStore>();
  std::string records;
  for (const char* id : shop1) {
    // The comma goes before each record but the first. {"A4"} saves
    // {"A4":{"id":"A4","status":2,"cost":0}}, and an empty list saves {}.
    records += std::string(records.empty() ? "" : ",") + "\"" + id + "\":{\"id\":\"" + id +
               "\",\"status\":2,\"cost\":0}";
  }
  store->SaveText("Shop1", "{" + records + "}");
  return {store, store, nullptr};
}

void WireGame(platform::World& world, const platform::TermSource* terms) {
  game::RegisterGameComponents(world.Components());
  game::GameSystemsSettings settings;
  settings.terms = terms;
  game::AddGameSystems(world, std::move(settings));
}

void Tap(TestWorld& t, const platform::Node& node) {
  const auto* rect = node.GetComponent<platform::RectTransform>();
  assert(rect && "a UI node");
  // Read once, so the release lands where the press did even if the node moves in the frame
  // between.
  const glm::vec2 at = rect->ScreenRect().Center();
  t.PointerDown(at.x, at.y);
  t.Step();
  t.PointerUp(at.x, at.y);
  t.Step();
}

std::vector<platform::Node*> PooledNodes(const std::string& name) {
  std::vector<platform::Node*> nodes;
  for (const auto& handle : game::ObjectPool::Instance().poolsDict[name])
    if (handle) nodes.push_back(handle.Get());  // nodes of earlier tests' worlds are gone
  return nodes;
}

MainScene::MainScene(platform::SaveStores stores, const platform::TermSource* terms,
                     platform::UtcClock* clock)
    : save(std::move(stores)),
      resources(std::make_unique<platform::Resources>(platform::FindAssetRoot())) {
  t.world.Provide<platform::Resources>(*resources);
  WireGame(t.world, terms);
  if (save.preferences) t.world.Provide<platform::PreferenceStore>(*save.preferences);
  if (save.records) t.world.Provide<platform::RecordStore>(*save.records);
  if (save.transactions) t.world.Provide<platform::SaveTransactions>(*save.transactions);
  if (clock) t.world.Provide<platform::UtcClock>(*clock);
  // The stores are provided before this, as the player state is read from the world's save, and
  // the level loads afterwards so that its components start from that state.
  game::LocalData::Attach(t.world);
  game::LocalData::GameInit();
  t.world.Files().RegisterScenes();
  errors = t.world.LoadScene("Main");
  // A scene that failed to load is not stepped; the test finds the reasons in errors.
  if (errors.empty()) t.Step();
}

// The world goes first (members end in reverse order), while the save and resources it uses
// still stand.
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
