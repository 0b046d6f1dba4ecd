/*
 * Sets up and inspects the bonus and magnet features for tests. A test builds its level on a
 * prepared save, then drops coins or looks for a waiting bonus through the game's shared pool, and
 * reads results from the world's report. Coins can be dropped only while a level runs, because the
 * prefab and its parent come from the GameManager instance.
 */
#include "progression/Bonus.h"

#include <cassert>
#include <nlohmann/json.hpp>

#include "actors/GameManager.h"
#include "actors/MainScene.h"
#include "core/Data.h"
#include "core/ObjectPool.h"
#include "platform/anim/Animator.h"
#include "platform/scene/World.h"
#include "progression/EventController.h"
#include "shop/Price.h"

namespace test {

platform::SaveStores StartedSave(int magnets) {
  platform::SaveStores save = SaveWithBought({"A1"});
  save.preferences->SetInt(game::Data::GameInit, 1);
  // A negative count leaves the key unset, so 0 can be stored as a real count.
  if (magnets >= 0) save.preferences->SetInt(game::Data::Magnet, magnets);
  return save;
}

platform::Node* WaitingBonus() {
  for (platform::Node* node : PooledNodes("DoubleTime")) {
    const auto* bonus = node->GetComponent<game::EventController>();
    if (node->ActiveInHierarchy() && bonus && bonus->Armed()) return node;
  }
  return nullptr;
}

platform::Node* DropCoin(glm::vec2 at, int price) {
  game::GameManager* hub = game::GameManager::Instance();
  assert(hub && hub->MoneyPrefab() && hub->MoneyContent());
  const platform::Template& model = *hub->MoneyPrefab();
  // The second component of `at` becomes the z coordinate; the height is fixed at 0.25.
  platform::Node* coin = game::ObjectPool::Instance().Spawn(
      game::ObjectPool::NameOf(model), model, {at.x, 0.25f, at.y}, hub->MoneyContent());
  coin->SetTag("GroundMoney");
  coin->SetLayer(10);
  coin->GetComponent<game::Price>()->price = price;
  if (auto* spin = coin->GetComponent<platform::Animator>()) spin->Play("Money", 0, 0.0f);
  return coin;
}

double Reported(platform::World& world, const char* section, const char* key) {
  const nlohmann::json report = nlohmann::json::parse(world.GetReport().ToJson());
  if (!report.contains(section) || !report[section].contains(key)) return -1.0;
  const nlohmann::json& value = report[section][key];
  // Booleans become 1 or 0, so one return type covers flags and counts.
  return value.is_boolean() ? (value.get<bool>() ? 1.0 : 0.0) : value.get<double>();
}

}  // namespace test
