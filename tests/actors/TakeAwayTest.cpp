/*
 * Plays take-away queues frame by frame and checks who holds which place, when the front order is
 * packed and what gets paid. A waiting customer is served either by a hand-over through Serve or
 * by the countdown that runs for the front one; both lead to a short checkout, after which the
 * queue closes up. FullQueue prepares the three-customer case, and its Step also records when the
 * front countdown began, so the time in which that start falls has to pass through it and not
 * through shop.t. Paid turns the shop's coins into the sum the tests compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/CustomerShop.h"
#include "actors/MainScene.h"
#include "shop/Price.h"

namespace {

using game::CustomerController;
using game::CustomerStates;
using test::CustomerShop;

constexpr double Frame = test::TestWorld::Frame;

// The sum covers the coins of all payments so far, so it grows during a test: 50 after one latte,
// 100 after two. Each coin must carry a Price.
int Paid(const CustomerShop& shop) {
  int total = 0;
  for (const platform::Node* coin : shop.Coins()) total += coin->GetComponent<game::Price>()->price;
  return total;
}

// Three customers in a queue of three places, standing at their places; the shop sells latte.
struct FullQueue {
  FullQueue() {
    shop.Sell(game::CommodityType::Latte);
    queue = &shop.AddQueue(3, {2, 0, 0});
    for (int i = 0; i < 3; ++i) {
      line.push_back(&shop.Send());
      Step(0.5);  // one behind the other
    }
    // Ends as soon as the last one waits at its place; the 300 frames are only a ceiling, and
    // reaching it ends the loop without a failure.
    for (int i = 0; i < 300 && line[2]->GetCustomerStates() != CustomerStates::WaitingCoffee; ++i)
      Step(Frame);
  }
  // Steps, noting when the front customer's countdown starts.
  void Step(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient of 29.9999 gives 30 steps and
    // not 29. Zero or negative seconds step nothing.
    for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5); ++i) {
      shop.t.Step(Frame);
      // Noted only once, so a second countdown doesn't overwrite the first start. line[0] must
      // exist by now, which is why the constructor sends a customer before its first Step.
      if (packingSince < 0 && line[0]->progress->GetNode().ActiveSelf()) packingSince = Now();
    }
  }
  [[nodiscard]] double Now() const { return shop.t.world.GetTime().time; }
  [[nodiscard]] const platform::Node* Place(int i) const { return queue->GetNode().Child(i); }

  CustomerShop shop;
  game::TakeAwayController* queue = nullptr;
  // Kept in order of arrival and not rearranged when the queue moves: once line[0] has left,
  // line[1] stands at place 0.
  std::vector<CustomerController*> line;
  double packingSince = -1;  ///< game time the front one's countdown started
};

TEST(TakeAwayTest, PlacesGoOutInOrderUntilFullAndTheQueueClosesUpBehindALeaver) {
  FullQueue q;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(q.line[i]->chair.Get(), q.Place(i)) << "customer " << i << " holds place " << i;
    EXPECT_LT(glm::distance(q.line[i]->GetNode().Position(), q.Place(i)->Position()), 0.1f);
    EXPECT_EQ(q.line[i]->IsPacking(), i == 0) << "only the front one is packed for";
    EXPECT_EQ(q.line[i]->diningTableType, game::DiningTableType::TakeAway);
    EXPECT_TRUE(q.line[i]->need->ActiveSelf()) << "each has ordered";
  }
  EXPECT_TRUE(q.queue->IsFull());
  EXPECT_TRUE(q.line[0]->progress->GetNode().ActiveSelf()) << "the front one's countdown runs";
  EXPECT_FALSE(q.line[1]->progress->GetNode().ActiveSelf());

  CustomerController& late = q.shop.Send();
  // Stops at the first change of state, so the check below sees the decision made at the entrance
  // and not something later.
  ASSERT_TRUE(q.shop.t.StepUntil(
      [&] { return late.GetCustomerStates() != CustomerStates::GoShopEntrance; }, 3.0));
  EXPECT_EQ(late.GetCustomerStates(), CustomerStates::Leave) << "no room: it turns back";

  q.shop.Serve(*q.line[0]);
  // Just long enough for the checkout to end. A longer step would let the second customer reach
  // the front, and the check that it is still walking would fail.
  q.shop.t.Step(CustomerController::TakeAwayCheckOutTime + Frame);
  EXPECT_FALSE(q.queue->IsFull()) << "a place came free";
  EXPECT_EQ(q.line[0]->GetCustomerStates(), CustomerStates::LeaveGoShopEntrance);
  EXPECT_TRUE(q.line[0]->pack->ActiveSelf()) << "leaves with a bag";
  EXPECT_EQ(Paid(q.shop), 50) << "paid its latte 0.01 s after being served";
  ASSERT_EQ(q.queue->customers.size(), 2u);
  EXPECT_EQ(q.line[1]->chair.Get(), q.Place(0)) << "the second moves to the front";
  EXPECT_EQ(q.line[2]->chair.Get(), q.Place(1)) << "the third moves up";
  EXPECT_EQ(q.line[1]->GetCustomerStates(), CustomerStates::TakeAway) << "walking there";
  EXPECT_TRUE(q.line[1]->IsPacking()) << "the new front is packed for";
  ASSERT_TRUE(q.shop.WaitFor(*q.line[1], CustomerStates::WaitingCoffee, 3.0));
  EXPECT_EQ(q.line[1]->GetCommodityType(), game::CommodityType::Latte) << "its order stands";
  EXPECT_TRUE(q.line[1]->progress->GetNode().ActiveSelf()) << "its countdown started";
}

TEST(TakeAwayTest, TheCountdownPacksTheFrontOrderAfterTenSecondsWithoutAnItem) {
  FullQueue q;
  CustomerController& front = *q.line[0];
  // Without a recorded start, packingSince would still be -1 and the duration measured below would
  // mean nothing.
  ASSERT_GE(q.packingSince, 0.0) << "the countdown started when the front one arrived";
  q.Step(4.0);
  // The countdown began while the constructor was still stepping, so somewhat more than 4 of its
  // 10 seconds are gone; the wide bounds allow for that lead.
  const float fill = front.progress->FillAmount();
  EXPECT_GT(fill, 0.2f) << "the bar fills";
  EXPECT_LT(fill, 1.0f);
  EXPECT_EQ(front.GetCustomerStates(), CustomerStates::WaitingCoffee);
  // At most 6 s of the countdown are left, so 8 s is ample. WaitFor bypasses q.Step, which does no
  // harm because the start is already recorded.
  ASSERT_TRUE(q.shop.WaitFor(front, CustomerStates::CheckTheCoffee, 8.0));
  EXPECT_NEAR(q.Now() - q.packingSince, CustomerController::PackingTime, 2 * Frame)
      << "served by the countdown at 10 s";
  q.Step(CustomerController::TakeAwayCheckOutTime + Frame);
  EXPECT_EQ(Paid(q.shop), 50) << "the price of its order although nothing was handed over";
  EXPECT_FALSE(front.progress->GetNode().ActiveSelf()) << "the bar is gone";
  EXPECT_TRUE(front.pack->ActiveSelf());
  EXPECT_EQ(q.shop.spawner->tally.served, 1);
}

TEST(TakeAwayTest, ServingTheFrontOneStopsItsCountdownButNotAnotherQueues) {
  CustomerShop shop;
  shop.Sell(game::CommodityType::Coffee);
  game::TakeAwayController& a = shop.AddQueue(2, {2, 0, 0});
  game::TakeAwayController& b = shop.AddQueue(2, {-4, 0, 0}, false);
  CustomerController& first = shop.Send();  // b is closed: it takes a
  // TakeAway shows that the customer has picked its queue. Only then may the open queue be
  // switched, or both customers could end up in the same one.
  ASSERT_TRUE(shop.WaitFor(first, CustomerStates::TakeAway));
  b.GetNode().SetActive(true);
  a.GetNode().SetActive(false);
  CustomerController& second = shop.Send();  // a is closed now: it takes b
  ASSERT_TRUE(shop.WaitFor(second, CustomerStates::TakeAway));
  a.GetNode().SetActive(true);
  ASSERT_EQ(first.takeAwayController.Get(), &a);
  ASSERT_EQ(second.takeAwayController.Get(), &b);
  ASSERT_TRUE(shop.WaitFor(second, CustomerStates::WaitingCoffee));
  // Leaves about 7 s on the second customer's countdown, so it is still running when the first is
  // served and ends within the 10 s allowed below.
  shop.t.Step(3.0);

  shop.Serve(first);
  shop.t.Step(CustomerController::TakeAwayCheckOutTime + Frame);
  EXPECT_FALSE(first.progress->GetNode().ActiveSelf()) << "its own countdown stopped";
  EXPECT_EQ(Paid(shop), 10) << "paid for the coffee it was handed";
  EXPECT_EQ(second.GetCustomerStates(), CustomerStates::WaitingCoffee);
  EXPECT_TRUE(second.progress->GetNode().ActiveSelf()) << "the other queue keeps packing";

  ASSERT_TRUE(shop.WaitFor(second, CustomerStates::CheckTheCoffee, 10.0))
      << "the other queue's front is still packed for";
  // A full packing time more takes the game past the moment when the first customer's countdown
  // would have ended. Had it still been running, a third payment would bring the sum to 30.
  shop.t.Step(CustomerController::PackingTime);
  EXPECT_EQ(Paid(shop), 20) << "each paid once: the first's countdown never served it again";
}

TEST(TakeAwayTest, ClosingUpGivesTheFrontASecondCountdownAndTheFirstToEndServesIt) {
  FullQueue q;
  CustomerController& front = *q.line[0];
  q.Step(3.0);
  q.shop.Serve(*q.line[1]);  // the middle one
  // Taken before the checkout, so it lies slightly ahead of the second countdown's start; the
  // extra 0.5 s in the last step makes up for the difference.
  const double closedUpAt = q.Now();
  q.Step(CustomerController::TakeAwayCheckOutTime + Frame);
  ASSERT_EQ(Paid(q.shop), 50) << "the middle one paid";
  EXPECT_EQ(front.chair.Get(), q.Place(0)) << "the front one is sent to its place again";
  EXPECT_EQ(front.GetCustomerStates(), CustomerStates::TakeAway);
  EXPECT_EQ(q.line[2]->chair.Get(), q.Place(1)) << "the last one moves up";
  EXPECT_TRUE(front.IsPacking());
  ASSERT_TRUE(q.shop.WaitFor(front, CustomerStates::WaitingCoffee, 0.5))
      << "it is there already: it arrives again and starts a second countdown";

  // The first countdown has run for over 3 s, so it ends within 7 s. The second began later and
  // would need longer than the 8 s allowed here.
  ASSERT_TRUE(q.shop.WaitFor(front, CustomerStates::CheckTheCoffee, 8.0));
  EXPECT_NEAR(q.Now() - q.packingSince, CustomerController::PackingTime, 2 * Frame)
      << "the first countdown to end serves it";
  q.Step(CustomerController::TakeAwayCheckOutTime + Frame);
  EXPECT_EQ(Paid(q.shop), 100) << "the front one paid";
  // Past the end of the second countdown (the last one's own ends later still).
  q.Step(closedUpAt + CustomerController::PackingTime + 0.5 - q.Now());
  EXPECT_EQ(Paid(q.shop), 100) << "the second countdown was stopped: the front one paid once";
  // One for the middle customer served by hand and one for the front customer served by its
  // countdown.
  EXPECT_EQ(q.shop.spawner->tally.served, 2);
  EXPECT_TRUE(q.line[2]->IsPacking()) << "the last one is at the front now";
}

}  // namespace
