/*
 * Tests how the spawner sends customers: first the rhythm, measured in real frames at two time
 * scales, then the reuse of a customer who has been served and has left. The second test sends
 * customers by hand through the shop helper and follows one of them through a full visit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/CustomerShop.h"
#include "actors/MainScene.h"

namespace {

using game::CustomerController;
using game::CustomerStates;

constexpr double Frame = test::TestWorld::Frame;

TEST(SpawnerTest, SendsACustomerAtTheFirstFrameAndThenEveryFiveSecondsOfGameTime) {
  struct Case {
    const char* what;
    float timeScale;
    double realInterval;
  };
  const Case cases[] = {
      {"normal speed", 1.0f, 5.0},
      {"double time", 2.0f, 2.5},
  };
  for (const Case& c : cases) {
    test::CustomerShop shop;
    shop.t.world.GetTime().timeScale = c.timeScale;
    // Switched on only after the time scale is set, so that the first interval already runs at the
    // case's speed.
    shop.spawner->SetEnabled(true);
    std::vector<double> sent;  // real seconds after switching on
    int seen = 0;
    // 16 real seconds are enough for four customers at normal speed, sent at about 0, 5, 10 and 15
    // seconds.
    for (int frame = 1; frame <= static_cast<int>(16.0 / Frame); ++frame) {
      shop.t.Step();
      if (shop.spawner->tally.spawned == seen) continue;
      seen = shop.spawner->tally.spawned;
      sent.push_back(frame * Frame);
    }
    ASSERT_GE(sent.size(), 4u) << c.what;
    EXPECT_NEAR(sent[0], Frame, 1e-9) << c.what << ": the first one comes at once";
    // A customer can only appear on a whole frame, so each gap may be off by a little over one. At
    // double time 5 game seconds pass in 2.5 real ones.
    for (std::size_t i = 1; i < sent.size(); ++i)
      EXPECT_NEAR(sent[i] - sent[i - 1], c.realInterval, 1.5 * Frame) << c.what << ", gap " << i;
    for (const CustomerController* customer : shop.Customers()) {
      EXPECT_EQ(customer->GetNode().Layer(), CustomerController::ServableLayer)
          << c.what << ": the player may serve it";
      EXPECT_EQ(customer->shop.Get(), shop.shopNode) << c.what;
    }
  }
}

TEST(SpawnerTest, ACustomerWhoLeftComesBackFromThePoolAsANewOne) {
  test::CustomerShop shop;
  shop.AddTable(1, {0, 0, 3});
  CustomerController& first = shop.Send();
  ASSERT_TRUE(shop.WaitFor(first, CustomerStates::WaitingCoffee));
  shop.Serve(first);
  ASSERT_TRUE(shop.t.StepUntil([&] { return !first.GetNode().ActiveSelf(); }, 15.0))
      << "it walks out to the spawner and goes back to the pool";
  EXPECT_EQ(shop.spawner->tally.served, 1);

  // The same address means the same pooled object, so anything the last visit left on it would
  // show in the checks below.
  CustomerController* again = nullptr;
  for (int i = 0; i < 60 && !again; ++i)  // looks come at random; the same look reuses it
    if (CustomerController& sent = shop.Send(); &sent == &first) again = &sent;
  ASSERT_NE(again, nullptr) << "the pool hands the idle customer out again";
  EXPECT_EQ(again->GetCustomerStates(), CustomerStates::GoShopEntrance);
  EXPECT_EQ(again->GetNode().LocalPosition(), glm::vec3(0.0f)) << "starts at the spawner";
  EXPECT_FALSE(again->pack->ActiveSelf()) << "no bag left from the last visit";
  EXPECT_EQ(again->GetNode().Layer(), CustomerController::ServableLayer)
      << "servable again although the player served it last time";
  EXPECT_EQ(again->GetCommodityType(), game::CommodityType::Null) << "no order yet";
}

}  // namespace
