/*
 * Sends customers into small shops built for each case and checks the whole visit: the choice at
 * the entrance, the reserved chair, the order, the payment and the way out. The usual path is to
 * add tables, a queue or waiters, send a customer, wait for WaitingCoffee, serve it and step past
 * the dining time. Between those calls the tests read the customer's state, the table's chairs,
 * the spawner's tally and the coins. Where time matters, the world is stepped to just before and
 * just after the moment, so the step lengths are part of what is checked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actors/CustomerShop.h"
#include "actors/MainScene.h"
#include "shop/Price.h"

namespace {

using game::CommodityType;
using game::CustomerController;
using game::CustomerStates;
using test::CustomerShop;

// Two frames are added to waits that should end with a flight or a meal, so that rounding to whole
// frames does not put the check just before the end.
constexpr double Frame = test::TestWorld::Frame;

// The chair of `table` that `customer` holds, or null.
const platform::Node* HeldChair(const game::DiningTableController& table,
                                const CustomerController& customer) {
  // Occupants are matched by the address of their node. A customer that has reserved a chair but
  // is still walking to it counts as holding it.
  for (const auto& [chair, occupant] : table.Location())
    if (occupant.Get() == &customer.GetNode()) return chair.Get();
  return nullptr;
}

TEST(CustomerSeatTest, ArrivalsChooseASeatATakeawayQueueOrTurnBack) {
  struct Case {
    const char* what;
    int seats;
    bool queueOpen;
    int minTakeAway, maxTakeAway;  // of 400 arrivals
    int turnedBack;
  };
  // One in four of 400 is 100, with a standard deviation of about 9.
  const Case cases[] = {
      {"seats and an open queue: about one in four takes away", 400, true, 75, 125, 0},
      {"seats and a closed queue: all dine in", 400, false, 0, 0, 0},
      {"an open queue but no seat: all take away", 0, true, 400, 400, 0},
      {"neither: all turn back", 0, false, 0, 0, 400},
  };
  // The tables and queues that are present have a place for each arrival, so in the mixed case a
  // full queue or a full table never makes the choice. The deviation is the root of 400 x 1/4 x
  // 3/4, about 8.7, which puts the limits of 75 and 125 nearly three deviations from 100.
  constexpr int Arrivals = 400;
  for (const Case& c : cases) {
    CustomerShop shop;
    if (c.seats) shop.AddTable(c.seats, {0, 0, 3});
    shop.AddQueue(Arrivals, {2, 0, 0}, c.queueOpen);
    for (int i = 0; i < Arrivals; ++i) shop.Send();
    // Long enough for the last one to reach the entrance, and short enough that the ones who
    // turned back have not yet vanished: the count below needs all 400 still present.
    shop.t.Step(2.5);
    const auto& tally = shop.spawner->tally;
    ASSERT_EQ(tally.spawned, Arrivals) << c.what;
    EXPECT_GE(tally.queued, c.minTakeAway) << c.what;
    EXPECT_LE(tally.queued, c.maxTakeAway) << c.what;
    EXPECT_EQ(tally.turnedBack, c.turnedBack) << c.what;
    int decided = 0;
    for (const CustomerController* customer : shop.Customers())
      decided += customer->GetCustomerStates() != CustomerStates::GoShopEntrance;
    EXPECT_EQ(decided, Arrivals) << c.what << ": every one has reached the entrance";
  }
}

TEST(CustomerSeatTest, ASeatIsReservedAtTheEntranceSoNoTwoWalkToIt) {
  CustomerShop shop;
  game::DiningTableController& table = shop.AddTable(4, {0, 0, 4});
  // Ten customers for four chairs, all sent before the world is stepped, so they come to the
  // entrance close together and compete for the same seats.
  std::vector<CustomerController*> crowd;
  for (int i = 0; i < 10; ++i) crowd.push_back(&shop.Send());
  // At 2 s they have chosen but not yet sat down. A customer already seated would have left
  // GoDiningTable and be missing from the count of four.
  shop.t.Step(2.0);
  std::set<const platform::Node*> chairs;
  int walking = 0;
  for (const CustomerController* customer : crowd) {
    if (customer->GetCustomerStates() != CustomerStates::GoDiningTable) continue;
    ++walking;
    const platform::Node* held = HeldChair(table, *customer);
    ASSERT_NE(held, nullptr) << "a customer walking to a seat has reserved it";
    EXPECT_EQ(customer->chair.Get(), held);
    // insert reports false in `second` for a chair already in the set, which is how two customers
    // with one goal would show.
    EXPECT_TRUE(chairs.insert(held).second) << "two customers walk to " << held->Name();
  }
  EXPECT_EQ(walking, 4) << "one customer a seat";
  EXPECT_EQ(shop.spawner->tally.turnedBack, 6) << "the rest found the shop full";
  // The ones who turned back vanish at the spawner, back in the pool.
  shop.t.Step(4.0);
  EXPECT_EQ(shop.Customers().size(), 4u);
  for (const CustomerController* customer : shop.Customers())
    EXPECT_EQ(customer->GetCustomerStates(), CustomerStates::WaitingCoffee) << "seated and waiting";
}

TEST(CustomerSeatTest, ASeatedCustomerOrdersFromTheMenuAndShowsItsIcon) {
  CustomerShop shop;
  shop.AddTable(2, {0, 0, 3});
  // With a second item on the menu either one may be ordered, so the test accepts both and ties
  // the icon to whichever was chosen.
  shop.shop->AddCommodity(CommodityType::Latte);
  std::set<CommodityType> ordered;
  for (int i = 0; i < 2; ++i) {
    CustomerController& customer = shop.Send();
    ASSERT_TRUE(shop.WaitFor(customer, CustomerStates::WaitingCoffee));
    ASSERT_TRUE(customer.need && customer.need->ActiveSelf()) << "the bubble is up";
    EXPECT_EQ(customer.icon->sprite,
              shop.hub->GetCommodityIconForCommodityType(customer.GetCommodityType()));
    EXPECT_EQ(customer.anim->GetInteger("Status"),
              static_cast<int>(game::RoleAnimStatus::DeckSitDown));
    EXPECT_FALSE(customer.ai->updatePosition) << "the agent leaves a seated customer alone";
    ordered.insert(customer.GetCommodityType());
  }
  for (CommodityType type : ordered)
    EXPECT_TRUE(type == CommodityType::Coffee || type == CommodityType::Latte)
        << "orders come from the menu";
}

TEST(CustomerSeatTest, PaysTwoSecondsAfterTheItemFreeingItsSeatAsItStandsUp) {
  CustomerShop shop;
  game::DiningTableController& table = shop.AddTable(1, {0, 0, 3});
  CustomerController& customer = shop.Send();
  ASSERT_TRUE(shop.WaitFor(customer, CustomerStates::WaitingCoffee));
  // Looked up while the customer still holds it: after the payment nobody does, but the chair is
  // needed at the end to show that the customer stands near it.
  const platform::Node* chair = HeldChair(table, customer);
  ASSERT_NE(chair, nullptr);
  platform::Handle<platform::Node> item = &shop.Serve(customer);
  EXPECT_EQ(customer.GetCustomerStates(), CustomerStates::CheckTheCoffee);
  EXPECT_FALSE(customer.need->ActiveSelf()) << "the bubble goes with the order";

  // The two steps close in on the 2 s mark, first 1.95 s with nothing paid, then 2.05 s with
  // everything done: coins out, item gone, chair free, order cleared.
  shop.t.Step(1.95);
  EXPECT_TRUE(shop.Coins().empty()) << "nothing paid before 2 s";
  EXPECT_TRUE(item->ActiveSelf()) << "the item stays on the table until then";
  EXPECT_EQ(HeldChair(table, customer), chair) << "still seated";

  shop.t.Step(0.1);
  EXPECT_EQ(shop.Coins().size(), 4u) << "paid at 2 s";
  EXPECT_FALSE(item->ActiveSelf()) << "the item went back to the pool when it paid";
  EXPECT_EQ(HeldChair(table, customer), nullptr) << "the seat is free as it stands up";
  EXPECT_EQ(customer.GetCustomerStates(), CustomerStates::LeaveGoShopEntrance);
  EXPECT_EQ(customer.GetCommodityType(), CommodityType::Null);
  EXPECT_TRUE(customer.ai->updatePosition) << "walking again";
  EXPECT_LT(glm::distance(customer.GetNode().Position(), chair->Find("Point")->Position()), 1.0f)
      << "and still by its table";
}

TEST(CustomerSeatTest, PaysItsOrdersPriceInFourCoinsThatFlyToTheFloor) {
  struct Case {
    const char* what;
    CommodityType order;
    std::vector<int> coins;
  };
  // The price is divided by four in whole numbers, and the last coin adds what is left over. For
  // 50 that is 12 each with 2 over, so 12, 12, 12 and 14; 40 divides evenly into four tens.
  const Case cases[] = {
      {"coffee 10", CommodityType::Coffee, {2, 2, 2, 4}},
      {"frappuccino 15", CommodityType::Frappuccino, {3, 3, 3, 6}},
      {"latte 50", CommodityType::Latte, {12, 12, 12, 14}},
      {"milk tea 30", CommodityType::MilkTea, {7, 7, 7, 9}},
      {"cake 40", CommodityType::Cake, {10, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    CustomerShop shop;
    shop.Sell(c.order);
    shop.AddTable(1, {0, 0, 3});
    CustomerController& customer = shop.Send();
    ASSERT_TRUE(shop.WaitFor(customer, CustomerStates::WaitingCoffee)) << c.what;
    ASSERT_EQ(customer.GetCommodityType(), c.order) << c.what;
    shop.Serve(customer);
    // Stops as soon as coins exist, so they are caught in flight with the "AirMoney" tag still on
    // them.
    ASSERT_TRUE(shop.t.StepUntil([&] { return !shop.Coins().empty(); }, 3.0)) << c.what;
    // Kept now because the customer walks away while the coins fly, and their landing places are
    // measured from where it paid.
    const glm::vec3 payer = customer.GetNode().Position();
    std::vector<int> prices;
    for (const platform::Node* coin : shop.Coins()) {
      prices.push_back(coin->GetComponent<game::Price>()->price);
      EXPECT_TRUE(coin->HasTag("AirMoney")) << c.what << ": not collectable in flight";
      EXPECT_EQ(coin->Layer(), 10) << c.what;
      EXPECT_TRUE(coin->Find("Trail")->ActiveSelf()) << c.what << ": its trail shows";
    }
    EXPECT_EQ(prices, c.coins) << c.what;
    shop.t.Step(CustomerController::CoinFlightTime + 2 * Frame);
    for (const platform::Node* coin : shop.Coins()) {
      EXPECT_TRUE(coin->HasTag("GroundMoney")) << c.what << ": landed, collectable";
      const glm::vec3 p = coin->Position();
      // The limit holds for x and z separately, so the coins land in a square reaching 3.5 to each
      // side; the small extra allows for rounding.
      EXPECT_LE(std::abs(p.x - payer.x), 3.5f + 1e-4f) << c.what << ": near the customer";
      EXPECT_LE(std::abs(p.z - payer.z), 3.5f + 1e-4f) << c.what;
      EXPECT_TRUE(coin->GetComponent<platform::Animator>()->Enabled()) << c.what << ": spins";
    }
    // Three equal coins and the last one give the price back: for coffee 2 x 3 + 4 = 10.
    EXPECT_EQ(shop.spawner->tally.moneyDropped, c.coins[0] * 3 + c.coins[3]) << c.what;
  }
}

TEST(CustomerSeatTest, TheLaptopTakesTheFirstSpotAndGoesBackClosedWhenItLeaves) {
  CustomerShop shop;
  shop.AddTable(8, {0, 0, 3});
  std::vector<CustomerController*> seated;
  for (int i = 0; i < 8; ++i) seated.push_back(&shop.Send());
  shop.t.Step(4.0);
  int withLaptop = 0, without = 0;
  for (CustomerController* customer : seated) {
    // Also holds for the customers later in the list, after the world was stepped for those before
    // them: an unserved customer stays seated and waiting.
    ASSERT_EQ(customer->GetCustomerStates(), CustomerStates::WaitingCoffee);
    const platform::Node& chair = *customer->chair;
    if (!customer->isTakeComputer) {
      ++without;
      EXPECT_FALSE(customer->computer->ActiveSelf()) << "no laptop: none shown";
      // Without a laptop the drink takes the first spot, CoffeePos; with one the laptop lies there
      // and the drink moves to CoffeePos2.
      EXPECT_EQ(customer->GetCoffeePos(), chair.Find("CoffeePos"));
      continue;
    }
    ++withLaptop;
    platform::Node& laptop = *customer->computer;
    EXPECT_EQ(customer->GetCoffeePos(), chair.Find("CoffeePos2")) << "the drink goes beside it";
    EXPECT_EQ(laptop.Parent(), shop.hub->MoneyContent()) << "it lies on the table";
    EXPECT_LT(glm::distance(laptop.Position(), chair.Find("CoffeePos")->Position()), 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.9999 allows about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(laptop.Find("Screen")->LocalRotation(),
                                platform::QuatFromEuler(CustomerController::ScreenOpen))),
              0.9999f)
        << "opened";

    shop.Serve(*customer);
    // Serving starts the meal, and the laptop is handed back when the customer pays and gets up,
    // so the wait covers the dining time and two frames more.
    shop.t.Step(CustomerController::DineCheckOutTime + 2 * Frame);
    EXPECT_EQ(laptop.Parent(), customer->computerDefaultParent.Get()) << "carried again";
    EXPECT_LT(glm::distance(laptop.LocalPosition(), customer->computerDefaultPos), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(laptop.LocalRotation(),
                                platform::QuatFromEuler(customer->computerDefaultRotate))),
              0.9999f);
    // No rotation at all has a w of 1 or -1, so this asks for a screen turned back to its zero
    // position.
    EXPECT_GT(std::abs(laptop.Find("Screen")->LocalRotation().w), 0.9999f) << "closed";
  }
  EXPECT_GT(withLaptop, 0) << "about half carry a laptop";
  EXPECT_GT(without, 0);
}

TEST(CustomerSeatTest, ASeatedCustomerIsAnnouncedToTheLeastBusyWaiter) {
  struct Waiter {
    int customers;
    bool hired;
  };
  struct Case {
    const char* what;
    std::vector<Waiter> waiters;
    std::size_t chosen;
  };
  // `chosen` is an index into `waiters`. In the first case the loads are 2, 0 and 0, and the first
  // idle waiter, index 1, wins over the equally idle one after it. In the fourth the waiter with 0
  // customers is not hired, so the one with 1 is taken.
  const Case cases[] = {
      {"an idle waiter is chosen at once", {{2, true}, {0, true}, {0, true}}, 1},
      {"else the one with the fewest", {{2, true}, {1, true}, {3, true}}, 1},
      {"the earliest on ties", {{2, true}, {2, true}}, 0},
      {"waiters not hired are passed over", {{0, false}, {1, true}}, 1},
      {"nobody hired: the first waiter is named", {{0, false}, {0, false}}, 0},
  };
  for (const Case& c : cases) {
    CustomerShop shop;
    shop.AddTable(1, {0, 0, 3});
    // Filled in the order the waiters are added, so that the index in `chosen` finds the right
    // node.
    std::vector<const platform::Node*> nodes;
    for (const Waiter& w : c.waiters)
      nodes.push_back(&shop.AddWaiter(w.customers, w.hired).GetNode());
    CustomerController& customer = shop.Send();
    ASSERT_TRUE(shop.WaitFor(customer, CustomerStates::WaitingCoffee)) << c.what;
    // Has to be an assertion, as the next lines read entry 0. Both lists are filled together, one
    // entry an announcement.
    ASSERT_EQ(shop.announced.waiters.size(), 1u) << c.what << ": announced once, when seated";
    EXPECT_EQ(shop.announced.waiters[0], nodes[c.chosen]) << c.what;
    EXPECT_EQ(shop.announced.customers[0], &customer.GetNode()) << c.what;
  }
}

TEST(CustomerSeatTest, NobodyIsAnnouncedFromAQueueOrWithoutWaiters) {
  {
    // The inner block ends this shop, with its world, before the next one is built.
    CustomerShop shop;
    shop.AddWaiter(0);
    shop.AddQueue(2, {2, 0, 0});
    // There is no table here, so the queue is the customer's only choice and the idle waiter the
    // only one who could be named.
    CustomerController& queued = shop.Send();
    ASSERT_TRUE(shop.WaitFor(queued, CustomerStates::WaitingCoffee));
    EXPECT_TRUE(shop.announced.waiters.empty()) << "waiters never serve the takeaway queue";
  }
  CustomerShop shop;
  shop.AddTable(1, {0, 0, 3});
  CustomerController& seated = shop.Send();
  ASSERT_TRUE(shop.WaitFor(seated, CustomerStates::WaitingCoffee));
  EXPECT_TRUE(shop.announced.waiters.empty()) << "a shop without waiters names none";
  // The missing announcement does not hold up the order: the customer reaches the waiting state
  // and shows its bubble all the same.
  EXPECT_TRUE(seated.need->ActiveSelf()) << "and the customer waits for the player";
}

}  // namespace
