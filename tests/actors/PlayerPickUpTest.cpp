#include <gtest/gtest.h>

#include "actors/MainScene.h"
#include "actors/PlayerWalk.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

namespace {

constexpr glm::vec2 AtCoffeeCounter{0.0f, 7.3f};      // in C1's collect volume
constexpr glm::vec2 BeforeCoffeeCounter{0.0f, 5.6f};  // just outside it
constexpr glm::vec2 AtLatteCounter{3.2f, 7.3f};       // in C2's, beside C1's

struct PlayerPickUpTest : ::testing::Test {
  test::MainScene scene{test::FreshSave()};
  game::PlayerManager& player = scene.Player();
  test::PlayerWalk walk{scene.t};
  platform::Node& table = scene.Node("Level/Shop1/Commoditys/C1/Model/Table");

  // Items on C1's table tagged with `tag` (on top of their slots).
  [[nodiscard]] int OnTable(const char* tag) const {
    int n = 0;
    for (std::size_t i = 0; i < table.ChildCount(); ++i) {
      const platform::Node& slot = *table.Child(i);
      if (slot.ChildCount() > 0 && slot.Child(slot.ChildCount() - 1)->HasTag(tag)) ++n;
    }
    return n;
  }
  [[nodiscard]] platform::VirtualCamera* Live() const {
    return scene.t.world.GetSystem<platform::CameraBrain>()->LiveCamera();
  }
};

TEST_F(PlayerPickUpTest, ALoneItemIsClaimedButWaitsForASecondAndIsFreedOnLeaving) {
  ASSERT_TRUE(walk.To(AtCoffeeCounter));
  walk.Release();
  ASSERT_EQ(OnTable("Coffee") + OnTable("Untagged"), 0) << "arrived before the first cup";
  ASSERT_TRUE(scene.t.StepUntil([&] { return player.pickUpList.size() == 1; }, 5.0));
  EXPECT_EQ(OnTable("Untagged"), 1) << "claimed: no waiter may take it";
  scene.t.Step(1.0);
  EXPECT_EQ(player.TrayCoffeeNum(), 0) << "goods are taken in pairs";
  EXPECT_EQ(player.pickUpList.size(), 1u);

  ASSERT_TRUE(walk.To(BeforeCoffeeCounter, 0.5f));
  walk.Release();
  EXPECT_TRUE(player.pickUpList.empty());
  EXPECT_EQ(OnTable("Coffee"), 1) << "free again for whoever comes next";
  EXPECT_FALSE(player.isSwitchCamera);
  scene.t.Step(0.3);
  EXPECT_EQ(Live(), scene.Manager().playerCamera.Get()) << "the close-up ends on leaving";
}

TEST_F(PlayerPickUpTest, OfThreeItemsTwoAreTakenAndTheThirdWaits) {
  ASSERT_TRUE(walk.To(BeforeCoffeeCounter, 0.5f));
  walk.Release();
  ASSERT_TRUE(scene.t.StepUntil([&] { return OnTable("Coffee") == 3; }, 10.0));
  ASSERT_TRUE(walk.To(AtCoffeeCounter));
  walk.Release();
  ASSERT_TRUE(scene.t.StepUntil([&] { return player.TrayCoffeeNum() > 0; }, 0.5));
  EXPECT_EQ(player.TrayCoffeeNum(), 2);
  EXPECT_EQ(player.pickUpList.size(), 1u) << "the third stays claimed";
  EXPECT_TRUE(player.trayModel->ActiveSelf());
  EXPECT_EQ(player.trayQueue[0]->ChildCount() + player.trayQueue[1]->ChildCount(), 2u);
  EXPECT_EQ(player.trayQueue[0]->ChildCount(), 1u) << "one on each column";
  scene.t.Step(0.5);
  for (const auto& column : player.trayQueue)
    EXPECT_NEAR(column->Child(0)->LocalPosition().y, 0.0f, 1e-4f) << "landed at the bottom";
}

// With two columns a stack more than three high raises the close-up camera: items 8 and 10 do,
// 2 to 6 do not. Entering again with the stacks high starts the camera that much higher.
TEST_F(PlayerPickUpTest, TheCloseUpRisesWithTheStacks) {
  game::GameManager& hub = scene.Manager();
  ASSERT_TRUE(walk.To(AtCoffeeCounter));
  walk.Release();
  EXPECT_EQ(Live(), hub.coffeeCamera.Get());
  EXPECT_EQ(hub.coffeeCamera->followOffset, glm::vec3(0, 8, -8)) << "empty tray: the base";
  struct Case {
    int tray;
    float rise;
  };
  for (const Case c : {Case{2, 0}, Case{4, 0}, Case{6, 0}, Case{8, 1}, Case{10, 2}}) {
    ASSERT_TRUE(scene.t.StepUntil([&] { return player.TrayCoffeeNum() >= c.tray; }, 10.0));
    EXPECT_EQ(hub.addCameraHeight, glm::vec3(0, c.rise, -c.rise)) << c.tray << " on the tray";
  }
  ASSERT_TRUE(walk.To(BeforeCoffeeCounter, 0.5f));
  walk.Release();
  scene.t.Step(0.3);
  ASSERT_TRUE(walk.To(AtCoffeeCounter, 0.5f));
  walk.Release();
  EXPECT_EQ(hub.coffeeCamera->followOffset, glm::vec3(0, 10, -10)) << "5 high: 2 over the base";
}

// The bigger tray spreads the goods over four columns, emptiest first, and its stacks rise the
// close-up only when more than twelve are on it.
TEST_F(PlayerPickUpTest, TheBiggerTrayFillsFourColumnsInTurn) {
  game::UpgradeDetails bigger;
  bigger.curLevel = 2;
  player.InitTrayData(bigger);
  ASSERT_EQ(player.trayQueue.size(), 4u);
  ASSERT_TRUE(walk.To(AtCoffeeCounter));
  walk.Release();
  ASSERT_TRUE(scene.t.StepUntil([&] { return player.TrayCoffeeNum() >= 4; }, 15.0));
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(player.trayModel->Child(i)->ChildCount(), 1u) << "column " << i;
  ASSERT_TRUE(scene.t.StepUntil([&] { return player.TrayCoffeeNum() >= 12; }, 30.0));
  EXPECT_EQ(scene.Manager().addCameraHeight, glm::vec3(0.0f)) << "three high";
  ASSERT_TRUE(scene.t.StepUntil([&] { return player.TrayCoffeeNum() >= 14; }, 10.0));
  EXPECT_EQ(scene.Manager().addCameraHeight, glm::vec3(0, 1, -1)) << "a fourth level begun";
}

// Counters stand side by side: walking from one into the next leaves the first after the second
// called the close-up, and the switch back that asked for must not win.
TEST(PlayerCounterCameraTest, WalkingFromOneCounterIntoTheNextKeepsTheCloseUp) {
  test::MainScene scene(test::SaveWithBought({"C2"}));
  test::PlayerWalk walk(scene.t);
  auto& brain = *scene.t.world.GetSystem<platform::CameraBrain>();
  ASSERT_TRUE(walk.To(AtCoffeeCounter));
  ASSERT_TRUE(walk.To(AtLatteCounter));
  walk.Release();
  scene.t.Step(1.0);
  EXPECT_EQ(brain.LiveCamera(), scene.Manager().coffeeCamera.Get());
  EXPECT_TRUE(scene.Player().isSwitchCamera);
}

}  // namespace
