/*
 * Sets up a bean machine beside the player in the real level, walks the player into its trigger
 * volume and watches the tray count. A coffee is carried in first to show that it is left alone,
 * then two beans are added to time the gap between them.
 */
#include <gtest/gtest.h>

#include "actors/MainScene.h"
#include "actors/PlayerWalk.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "shop/CoffeeController.h"
#include "shop/PutInCoffeeBean.h"

namespace {

// The machine takes a bean at the first step inside its volume and one every 0.25 s after, and
// nothing else from the tray; with no bean nothing happens.
TEST(PlayerBeanTest, BeansGoIntoTheMachineOneEveryQuarterSecond) {
  test::MainScene scene(test::FreshSave());
  game::PlayerManager& player = scene.Player();
  const glm::vec3 feet = player.GetNode().Position();
  const glm::vec2 start(feet.x, feet.z);
  platform::Node& machine = *scene.t.world.CreateNode("Machine");
  machine.SetTag("CoffeeBeanMachine");
  // Three units off along x, so the player starts outside the volume, which is one unit wide.
  machine.SetPosition({start.x + 3.0f, 0.0f, start.y});
  scene.t.world.CreateNode("TargetPoint", &machine)->SetLocalPosition({0.0f, 1.2f, 0.0f});
  auto* volume = machine.AddComponent<platform::BoxCollider>();
  volume->isTrigger = true;
  volume->size = {1.0f, 2.0f, 1.0f};
  auto& intake = *machine.AddComponent<game::PutInCoffeeBean>();

  test::Carry(scene.t, {game::CommodityType::Coffee});
  test::PlayerWalk walk(scene.t);
  ASSERT_TRUE(walk.To(start + glm::vec2(3.0f, 0.0f), 0.2f));
  walk.Release();
  scene.t.Step(1.0);
  EXPECT_EQ(player.TrayCoffeeNum(), 1) << "the coffee is not a bean";
  EXPECT_EQ(intake.BeansPutIn(), 0);

  test::Carry(scene.t, {game::CommodityType::CoffeeBean, game::CommodityType::CoffeeBean});
  // The tray now holds one coffee and two beans, so a count of 2 marks the first bean leaving and
  // 1 the second.
  scene.t.StepUntil([&] { return player.TrayCoffeeNum() == 2; }, 0.5);
  const double first = scene.t.world.GetTime().time;
  ASSERT_TRUE(scene.t.StepUntil([&] { return player.TrayCoffeeNum() == 1; }, 0.5));
  // Time moves in whole frames, so the gap is only near 0.25 s.
  EXPECT_NEAR(scene.t.world.GetTime().time - first, 0.25, 0.02);
  // The tray count drops as a bean leaves, but the machine counts it on arrival, hence the wait.
  scene.t.Step(0.5);
  EXPECT_EQ(intake.BeansPutIn(), 2) << "each counted as its flight ends";
  EXPECT_EQ(player.TrayCoffeeNum(), 1);
  EXPECT_TRUE(player.trayModel->ActiveSelf()) << "the coffee is still on it";
  EXPECT_EQ(player.GetTally().beansPutIn, 2);
}

}  // namespace
