#include <gtest/gtest.h>

#include <string>

#include "actors/CustomerController.h"
#include "actors/MainScene.h"
#include "actors/PlayerWalk.h"
#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "platform/scene/World.h"
#include "shop/Price.h"

namespace {

// A note of `amount` dropped on the floor at (x, z), landed and ready to be picked up.
platform::Node& DropMoney(const test::MainScene& scene, glm::vec2 at, int amount) {
  game::GameManager& hub = scene.Manager();
  const platform::Template& model = *hub.MoneyPrefab();
  platform::Node& note = *game::ObjectPool::Instance().Spawn(game::ObjectPool::NameOf(model), model,
                                                             hub.MoneyContent());
  note.SetPosition({at.x, 0.3f, at.y});
  note.SetLayer(game::CustomerController::MoneyLayer);
  note.SetTag("GroundMoney");
  note.GetComponent<game::Price>()->price = amount;
  return note;
}

glm::vec2 Feet(const test::MainScene& scene) {
  const glm::vec3 p = scene.Player().GetNode().Position();
  return {p.x, p.z};
}

// Amounts collected close together add up in the label; after a pause it starts again.
TEST(PlayerMoneyTest, TheLabelCountsWhatComesInUntilAPause) {
  test::MainScene scene(test::FreshSave());
  game::PlayerManager& player = scene.Player();
  struct Case {
    double after;  // seconds after the previous one
    int amount;
    const char* label;
  };
  for (const Case c :
       {Case{0.0, 10, "+$10"}, Case{0.3, 10, "+$20"}, Case{0.3, 15, "+$35"}, Case{2.0, 5, "+$5"}}) {
    scene.t.Step(c.after);
    const int before = player.GetTally().coinsCollected;
    DropMoney(scene, Feet(scene), c.amount);
    ASSERT_TRUE(scene.t.StepUntil([&] { return player.GetTally().coinsCollected > before; }, 0.5))
        << c.label;
    EXPECT_EQ(player.getMoneyText->text, c.label);
    EXPECT_EQ(player.getMoneyText->GetNode().LocalScale(), glm::vec3(1.0f)) << c.label;
  }
  scene.t.Step(0.2);
  EXPECT_GT(player.getMoneyText->color.a, 0.9f) << "shown while it pulses";
  scene.t.Step(1.0);
  EXPECT_LT(player.getMoneyText->color.a, 0.01f) << "faded out 0.9 s after the last";
  EXPECT_EQ(player.getMoneyNum, 0);
  EXPECT_EQ(game::LocalData::coin, 40) << "every note reached the wallet";
  EXPECT_EQ(player.GetTally().moneyEarned, 40);
}

// Notes out of reach stay on the floor until the player walks over them, or until the magnet
// pulls every one at once.
TEST(PlayerMoneyTest, MoneyComesToThePlayerWalkedOverOrPulledByTheMagnet) {
  test::MainScene scene(test::FreshSave());
  game::PlayerManager& player = scene.Player();
  const glm::vec2 start = Feet(scene);
  platform::Handle<platform::Node> near = &DropMoney(scene, start + glm::vec2(3.0f, 0.0f), 10);
  DropMoney(scene, start + glm::vec2(-3.0f, 0.0f), 15);
  DropMoney(scene, start + glm::vec2(0.0f, 4.0f), 20);
  scene.t.Step(1.0);
  EXPECT_EQ(player.GetTally().coinsCollected, 0) << "all out of reach";

  test::PlayerWalk walk(scene.t);
  ASSERT_TRUE(walk.To(start + glm::vec2(2.0f, 0.0f), 0.6f));
  walk.Release();
  scene.t.Step(0.3);
  EXPECT_EQ(player.GetTally().coinsCollected, 1);
  EXPECT_FALSE(near->ActiveSelf()) << "back in the pool";

  player.AutomaticallyPickUpMoney();
  scene.t.Step(0.4);
  EXPECT_EQ(player.GetTally().coinsCollected, 1) << "the pull takes 0.5 s";
  scene.t.Step(0.2);
  EXPECT_EQ(player.GetTally().coinsCollected, 3);
  scene.t.Step(2.0);
  EXPECT_EQ(game::LocalData::coin, 45);
}

}  // namespace
