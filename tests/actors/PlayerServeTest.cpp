/*
 * Plays a loaded level up to the moment the player hands goods to seated customers, and checks who
 * is served, what stays on the tray, the pose afterwards and the advertisement count. Each test
 * waits with SeatedAndWaiting for customers at T1, overwrites their orders, puts goods on the tray
 * with Carry and steps frames until the tally of served customers rises. Orders are written before
 * Carry, because with the player in reach the next frame may already serve.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/CustomerController.h"
#include "actors/MainScene.h"
#include "actors/PlayerWalk.h"
#include "ads/AdsScene.h"
#include "core/LocalData.h"
#include "platform/scene/World.h"
#include "shop/CoffeeController.h"
#include "shop/DiningTableController.h"

namespace {

using game::CommodityType;
using game::CustomerController;
using game::CustomerStates;

constexpr glm::vec2 ByTheFirstTable{3.5f, 2.5f};   // just north of T1, both chairs in reach
constexpr glm::vec2 FarFromTheTable{0.0f, -3.0f};  // where the game starts, out of reach

// T1's customers waiting for their order: steps until `count` of them are.
std::vector<CustomerController*> SeatedAndWaiting(test::TestWorld& t, std::size_t count) {
  const auto& table =
      *t.world.Find("Level/Shop1/DiningTable/T1")->GetComponent<game::DiningTableController>();
  std::vector<CustomerController*> seated;
  // The outcome of the wait is not passed on: after 60 seconds without enough customers the list
  // holds what the last look found, so callers check its size before indexing.
  t.StepUntil(
      [&] {
        // The condition runs again at each look; without the clear, a customer who keeps waiting
        // would be listed once per look.
        seated.clear();
        for (const auto& [chair, who] : table.Location())
          if (auto* c = who ? who->GetComponent<CustomerController>() : nullptr;
              c && c->GetCustomerStates() == CustomerStates::WaitingCoffee)
            seated.push_back(c);
        return seated.size() >= count;
      },
      60.0);
  return seated;
}

// Steps until the player has handed something over, at most `seconds`; whether it did.
bool UntilServed(test::TestWorld& t, double seconds = 5.0) {
  const game::PlayerManager& player = *game::PlayerManager::Instance();
  // The tally is read at the call, so only a hand-over in the frames that follow counts. Call this
  // straight after Carry, before another frame runs.
  const int before = player.GetTally().served;
  return t.StepUntil([&] { return player.GetTally().served > before; }, seconds);
}

TEST(PlayerServeTest, EveryoneInReachIsServedInOneFrameAndWhatNobodyWantsStays) {
  test::MainScene scene(test::FreshSave());
  game::PlayerManager& player = scene.Player();
  std::vector<CustomerController*> seated = SeatedAndWaiting(scene.t, 2);
  ASSERT_EQ(seated.size(), 2u);
  test::PlayerWalk walk(scene.t);
  ASSERT_TRUE(walk.To(ByTheFirstTable));
  walk.Release();
  seated[0]->commodityType = CommodityType::Coffee;
  seated[1]->commodityType = CommodityType::Latte;
  // The bean, which neither order names, is loaded between the two wanted goods, so serving has to
  // pass over it rather than stop there.
  test::Carry(scene.t, {CommodityType::Latte, CommodityType::CoffeeBean, CommodityType::Coffee});
  ASSERT_TRUE(UntilServed(scene.t));
  // UntilServed stops at the first look that finds the tally raised, so a second customer served
  // one frame later would leave it at 1 here.
  EXPECT_EQ(player.GetTally().served, 2) << "both in the same frame";
  for (const CustomerController* c : seated) {
    EXPECT_EQ(c->GetCustomerStates(), CustomerStates::CheckTheCoffee);
    EXPECT_EQ(c->GetNode().Layer(), game::PlayerManager::ServedLayer) << "no longer searched";
  }
  EXPECT_EQ(player.TrayCoffeeNum(), 1);
  EXPECT_TRUE(player.trayModel->ActiveSelf()) << "the bean is still on it";
  // Counts the nodes really left in the columns, so that the scene is checked as well as the
  // tray's own counter.
  std::size_t left = 0;
  for (const auto& column : player.trayQueue) {
    left += column->ChildCount();
    if (column->ChildCount() > 0)
      EXPECT_EQ(column->Child(0)->GetComponent<game::CoffeeController>()->type,
                CommodityType::CoffeeBean);
  }
  EXPECT_EQ(left, 1u);
  scene.t.Step(0.5);
  EXPECT_EQ(player.GetTally().served, 2) << "a served customer is not served twice";
}

// The pose after the last item went: the walking pose while the finger drags, the idle pose
// when it is off the joystick; without the tray either way.
TEST(PlayerServeTest, TheLastItemPutsTheTrayAwayAndThePoseFollowsTheJoystick) {
  struct Case {
    const char* name;
    bool walking;
    game::RoleAnimStatus pose;
  };
  for (const Case c : {Case{"walking in", true, game::RoleAnimStatus::NormalRun},
                       Case{"standing by", false, game::RoleAnimStatus::NormalIdle}}) {
    test::MainScene scene(test::FreshSave());
    game::PlayerManager& player = scene.Player();
    // Declared after the scene so that it is destroyed first: its destructor lifts the finger and
    // runs a frame, which needs the world alive.
    test::PlayerWalk walk(scene.t);
    std::vector<CustomerController*> seated = SeatedAndWaiting(scene.t, 1);
    ASSERT_FALSE(seated.empty()) << c.name;
    seated[0]->commodityType = CommodityType::Coffee;
    if (c.walking) {
      test::Carry(scene.t, {CommodityType::Coffee});
      ASSERT_TRUE(scene.t.StepUntil(
          [&] {
            // With 0.0 seconds To runs no frame itself; it only aims the finger, and StepUntil
            // does the stepping. The finger is still down when the last item goes, as this case
            // requires.
            walk.To(ByTheFirstTable, 0.3f, 0.0);
            return player.TrayCoffeeNum() == 0;
          },
          10.0))
          << c.name;
    } else {
      ASSERT_TRUE(walk.To(ByTheFirstTable)) << c.name;
      walk.Release();
      test::Carry(scene.t, {CommodityType::Coffee});
      ASSERT_TRUE(UntilServed(scene.t)) << c.name;
    }
    EXPECT_EQ(player.GetTally().served, 1) << c.name;
    EXPECT_FALSE(player.trayModel->ActiveSelf()) << c.name << ": the empty tray is put away";
    EXPECT_EQ(player.anim->GetInteger("Status"), static_cast<int>(c.pose)) << c.name;
  }
}

TEST(PlayerServeTest, TheFifteenthDeliverySinceTheLastAdvertisementShowsOneWhenLoaded) {
  test::AdsScene scene;
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  ASSERT_TRUE(scene.Until([&] { return scene.Ads().InterstitialAdIsLoad(); }, 60.0));
  std::vector<CustomerController*> seated = SeatedAndWaiting(scene.t, 1);
  ASSERT_FALSE(seated.empty());
  seated[0]->commodityType = CommodityType::Coffee;
  test::PlayerWalk walk(scene.t);
  ASSERT_TRUE(walk.To(ByTheFirstTable));
  walk.Release();
  struct Case {
    int before;  // deliveries counted since the last advertisement
    bool shown;
  };
  // From 13 the delivery makes 14 and nothing opens; from 14 it makes 15, which opens the
  // advertisement and sets the count to 0. That case has to come last, as it leaves the time scale
  // at 0.
  for (const Case c : {Case{13, false}, Case{14, true}}) {
    game::LocalData::gameCount = c.before;
    // The customer served in the previous round no longer waits for coffee, so each round looks
    // for one who does.
    seated = SeatedAndWaiting(scene.t, 1);
    ASSERT_FALSE(seated.empty()) << c.before;
    seated[0]->commodityType = CommodityType::Coffee;
    test::Carry(scene.t, {CommodityType::Coffee});
    ASSERT_TRUE(UntilServed(scene.t)) << c.before;
    scene.t.Step(0.3);
    EXPECT_EQ(scene.TimeScale() == 0.0f, c.shown) << "delivery " << c.before + 1;
    EXPECT_EQ(game::LocalData::gameCount, c.shown ? 0 : c.before + 1)
        << "the count starts again as it opens";
  }
}

}  // namespace
