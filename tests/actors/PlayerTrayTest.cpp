/*
 * Plays one whole round of the shop through the joystick alone: cups are collected at the counter,
 * handed to the customers at T1, and the coins they leave are walked over until the wallet has
 * them. Goods, orders and money all come from the running level, so the steps depend on each other
 * in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/CustomerController.h"
#include "actors/MainScene.h"
#include "actors/PlayerWalk.h"
#include "core/LocalData.h"
#include "shop/CommodityCounter.h"
#include "shop/DiningTableController.h"

namespace {

using game::CustomerController;
using game::CustomerStates;

constexpr glm::vec2 AtCoffeeCounter{0.0f, 7.3f};  // in C1's collect volume
constexpr glm::vec2 ByTheFirstTable{3.5f, 2.5f};  // just north of T1, its chairs in reach

// Lists whoever sits at T1 in whatever state, skipping empty chairs; the caller can then show that
// none of them is still waiting.
std::vector<CustomerController*> Seated(const test::MainScene& scene) {
  std::vector<CustomerController*> found;
  const auto& table =
      *scene.Node("Level/Shop1/DiningTable/T1").GetComponent<game::DiningTableController>();
  for (const auto& [chair, who] : table.Location())
    if (who)
      if (auto* c = who->GetComponent<CustomerController>()) found.push_back(c);
  return found;
}

TEST(PlayerTrayTest, CupsGoFromTheCounterToTheSeatedAndTheirCoinsToTheWallet) {
  test::MainScene scene(test::FreshSave());
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  game::PlayerManager& player = scene.Player();
  test::PlayerWalk walk(scene.t);
  ASSERT_TRUE(walk.To(AtCoffeeCounter)) << "at " << walk.At().x << ", " << walk.At().y;
  walk.Release();
  ASSERT_TRUE(scene.t.StepUntil([&] { return player.TrayCoffeeNum() >= 2; }, 10.0));
  EXPECT_TRUE(player.trayModel->ActiveSelf()) << "the tray shows with goods on it";
  ASSERT_TRUE(walk.To(ByTheFirstTable)) << "at " << walk.At().x << ", " << walk.At().y;
  walk.Release();
  // A timeout is not checked here, because the expectation below reports it and lets the rest of
  // the round run.
  scene.t.StepUntil([&] { return player.GetTally().served > 0; }, 2.0);
  EXPECT_GT(player.GetTally().served, 0);
  for (CustomerController* customer : Seated(scene))
    EXPECT_NE(customer->GetCustomerStates(), CustomerStates::WaitingCoffee)
        << "everyone seated in reach is served at once";

  // Both cups go out (the second chair fills meanwhile); then every coin is walked over.
  for (double t = 0.0; t < 12.0; t += test::TestWorld::Frame) {
    // Looks for a coin afresh in each pass, since the last one may have been picked up. The 0.0
    // seconds make To only aim the finger; the step at the end of the loop moves the player.
    if (const platform::Node* coin = test::FloorMoney())
      walk.To({coin->Position().x, coin->Position().z}, 0.3f, 0.0);
    else
      walk.Release();
    scene.t.Step();
  }
  walk.Release();
  // Gives money picked up last the time to reach the wallet before the totals are read: 2 cups at
  // 10 make 20.
  scene.t.StepFrames(60);
  EXPECT_EQ(player.GetTally().served, 2);
  EXPECT_FALSE(player.trayModel->ActiveSelf()) << "an empty tray is put away";
  EXPECT_EQ(player.GetTally().moneyEarned, 20) << "a coffee pays 10";
  EXPECT_EQ(game::LocalData::coin, 20) << "credited as the money lands in the wallet";
}

}  // namespace
