#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/CustomerShop.h"
#include "actors/StaffManager.h"
#include "actors/WaiterController.h"
#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "core/ObserverManager.h"
#include "platform/nav/NavAgent.h"
#include "shop/CoffeeController.h"
#include "shop/CommodityCounter.h"
#include "shop/Counters.h"

namespace test {
namespace {

using game::CommodityType;
using game::CustomerStates;
using game::WaiterStates;

constexpr glm::vec3 TableAt{0, 0, 6};
constexpr glm::vec3 RestAt{-4, 0, 3};

/// The bare customer shop with counters a test stocks by hand (they make nothing themselves)
/// and waiters on its navigation grid.
class WaiterShop : public CustomerShop {
 public:
  WaiterShop() {
    waiters = shopNode->Find("Waiters");
    counters = shopNode->Find("Commoditys");
  }

  platform::Node* waiters = nullptr;
  platform::Node* counters = nullptr;

  /// A counter making `type` at `at`, with four empty slots and "WaiterPos" in front of it.
  game::CommodityCounter& AddCounter(CommodityType type, glm::vec3 at) {
    platform::Node* node = t.Node(("C" + std::to_string(counters->ChildCount())).c_str(), counters);
    node->SetPosition(at);
    t.Node("WaiterPos", node)->SetLocalPosition({0, 0, -1.6f});
    platform::Node* table = t.Node("Table", t.Node("Model", node));
    for (int i = 0; i < 4; ++i)
      t.Node(("Slot" + std::to_string(i)).c_str(), table)
          ->SetLocalPosition({0.4f * static_cast<float>(i), 1.1f, 0});
    auto* counter = node->AddComponent<game::CommodityCounter>();
    counter->commodityType = type;
    return *counter;
  }
  /// Puts `count` items of the counter's goods in its first empty slots, ready to take.
  void Stock(game::CommodityCounter& counter, int count) {
    platform::Node* table = counter.GetNode().Find("Model/Table");
    const platform::Template* model = counter.GetCommodityType() == CommodityType::Latte
                                          ? hub->LattePrefab()
                                          : hub->CoffeePrefab();
    for (std::size_t i = 0; i < table->ChildCount() && count > 0; ++i) {
      platform::Node* slot = table->Child(i);
      if (slot->ChildCount() > 0) continue;
      platform::Node* item =
          game::ObjectPool::Instance().Spawn(game::ObjectPool::NameOf(*model), *model, slot);
      item->SetLocalPosition(glm::vec3(0.0f));
      item->SetTag("Coffee");
      --count;
    }
  }
  /// A hired waiter resting at `at`, set up as its node first becomes active.
  game::WaiterController& Hire(glm::vec3 at = RestAt, bool active = true) {
    platform::Node* node = t.Node(("W" + std::to_string(waiters->ChildCount())).c_str(), waiters);
    node->SetActive(false);
    node->SetPosition(at);
    t.Node("Point1", t.Node("Tray", t.Node("Model", node)));
    auto* agent = node->AddComponent<platform::NavAgent>();
    agent->speed = 4.0f;
    auto* waiter = node->AddComponent<game::WaiterController>();
    waiter->shop = shopNode;
    node->SetActive(active);
    return *waiter;
  }
  /// A customer sent in who sits down and orders `type`.
  game::CustomerController& Seat(CommodityType type) {
    Sell(type);
    game::CustomerController& customer = Send();
    EXPECT_TRUE(WaitFor(customer, CustomerStates::WaitingCoffee)) << "a customer sits down";
    return customer;
  }
  /// The player hands `customer` its order, as the tray does, and tells the waiters.
  void PlayerServes(game::CustomerController& customer) {
    Serve(customer);
    game::ObserverManager::Instance()->NotifyWaiterCustomerShipmentForPlayer(customer.GetNode());
  }
  using CustomerShop::WaitFor;
  bool WaitFor(const game::WaiterController& waiter, WaiterStates state, double seconds = 15.0) {
    return t.StepUntil([&] { return waiter.waiterStates == state; }, seconds);
  }
  static bool Carries(const game::WaiterController& waiter) {
    return !waiter.commodityList.empty();
  }
};

const game::CustomerController* First(const game::WaiterController& waiter) {
  return waiter.Customers().empty()
             ? nullptr
             : waiter.Customers().front()->GetComponent<game::CustomerController>();
}

}  // namespace

// The first customer announced is served first; the second waits in the queue and comes next;
// then the waiter walks back and stands where it was hired, turned as it was.
TEST(WaiterTest, TwoCustomersToOneIdleWaiterAreServedInTurnAndItRestsAfter) {
  WaiterShop shop;
  shop.AddTable(2, TableAt);
  game::CommodityCounter& coffee = shop.AddCounter(CommodityType::Coffee, {6, 0, 8});
  shop.Stock(coffee, 2);
  game::WaiterController& waiter = shop.Hire();
  waiter.GetNode().SetRotation(glm::quat(1, 0, 0, 0));
  game::CustomerController& a = shop.Seat(CommodityType::Coffee);
  game::CustomerController& b = shop.Seat(CommodityType::Coffee);
  ASSERT_EQ(waiter.Customers().size(), 2u) << "both are the one idle waiter's";
  EXPECT_EQ(First(waiter), &a) << "the first announced is served first";

  std::vector<const game::CustomerController*> order;
  ASSERT_TRUE(shop.t.StepUntil(
      [&] {
        for (const game::CustomerController* c : {&a, &b})
          if (c->GetCustomerStates() != CustomerStates::WaitingCoffee &&
              std::find(order.begin(), order.end(), c) == order.end())
            order.push_back(c);
        return order.size() == 2;
      },
      40.0))
      << "the waiter serves both";
  EXPECT_EQ(order.front(), &a) << "in the order they came";
  EXPECT_EQ(waiter.Served(), 2);
  EXPECT_EQ(Available(coffee), 0) << "one cup each from the counter";

  ASSERT_TRUE(shop.WaitFor(waiter, WaiterStates::BackToPlace));
  shop.t.Step(8.0);
  EXPECT_LT(glm::distance(waiter.GetNode().Position(), RestAt), 0.3f) << "it walks home";
  EXPECT_GT(std::abs(glm::dot(waiter.GetNode().Rotation(), glm::quat(1, 0, 0, 0))), 0.99f)
      << "and turns back to how it stood";
  EXPECT_TRUE(waiter.commodityList.empty());
}

// The player serving the waiter's first customer first: the waiter moves on, re-routes what it
// carries to another customer who wants it, or takes it back to its counter and the pool.
TEST(WaiterTest, ThePlayerServingTheFirstCustomerFirstReroutesTheWaiter) {
  struct Case {
    const char* what;
    int stocked;        // coffees on the counter
    bool second;        // a second coffee customer waits behind the first
    bool carrying;      // the player serves once the waiter carries the cup, else at the counter
    WaiterStates next;  // what the waiter does then
  };
  const Case cases[] = {
      {"at an empty counter, another customer waiting", 0, true, false, WaiterStates::Inquiry},
      {"at an empty counter, nobody else", 0, false, false, WaiterStates::BackToPlace},
      {"carrying a coffee another customer wants", 1, true, true, WaiterStates::DeliverGoods},
      {"carrying a coffee nobody wants", 1, false, true, WaiterStates::ReturnGoods},
  };
  for (const Case& c : cases) {
    WaiterShop shop;
    shop.AddTable(2, TableAt);
    game::CommodityCounter& coffee = shop.AddCounter(CommodityType::Coffee, {6, 0, 8});
    shop.Stock(coffee, c.stocked);
    game::WaiterController& waiter = shop.Hire();
    game::CustomerController& first = shop.Seat(CommodityType::Coffee);
    game::CustomerController* second = c.second ? &shop.Seat(CommodityType::Coffee) : nullptr;
    if (c.carrying) {
      ASSERT_TRUE(shop.WaitFor(waiter, WaiterStates::DeliverGoods)) << c.what;
    } else {
      ASSERT_TRUE(shop.WaitFor(waiter, WaiterStates::TakeCargo)) << c.what;
      ASSERT_TRUE(shop.t.StepUntil([&] { return waiter.ai->isStopped; }, 15.0))
          << c.what << ": the waiter reaches the counter";
      shop.t.Step(0.5);
      ASSERT_EQ(waiter.waiterStates, WaiterStates::TakeCargo) << c.what << ": and waits there";
    }
    platform::Node* cup = c.carrying ? waiter.commodityList.front().Get() : nullptr;
    shop.PlayerServes(first);
    EXPECT_EQ(waiter.waiterStates, c.next) << c.what;
    EXPECT_EQ(std::count_if(waiter.Customers().begin(), waiter.Customers().end(),
                            [&](const auto& n) { return n.Get() == &first.GetNode(); }),
              0)
        << c.what << ": the served customer leaves the queue";
    if (second) {
      EXPECT_EQ(First(waiter), second) << c.what << ": the next customer is first";
    }
    if (c.next == WaiterStates::DeliverGoods) {
      EXPECT_TRUE(shop.WaitFor(*second, CustomerStates::CheckTheCoffee)) << c.what;
      EXPECT_EQ(waiter.Served(), 1) << c.what << ": the carried cup goes to the other customer";
    }
    if (c.next == WaiterStates::ReturnGoods) {
      const platform::Node* spot = coffee.GetNode().Find("WaiterPos");
      EXPECT_LT(glm::distance(waiter.ai->Destination(), spot->Position()), 0.01f) << c.what;
      ASSERT_TRUE(shop.WaitFor(waiter, WaiterStates::BackToPlace)) << c.what;
      EXPECT_FALSE(cup->ActiveSelf()) << c.what << ": the cup went back to the pool";
      EXPECT_TRUE(waiter.commodityList.empty()) << c.what;
      EXPECT_EQ(waiter.Served(), 0) << c.what;
    }
  }
}

// A latte ordered while the latte counter's table is empty: the waiter gives that customer up
// at once (the player will have to bring it) and serves the next one.
TEST(WaiterTest, AnEmptyLatteTableMakesTheWaiterDropThatCustomer) {
  WaiterShop shop;
  shop.AddTable(2, TableAt);
  shop.AddCounter(CommodityType::Latte, {-6, 0, 8});
  game::CommodityCounter& coffee = shop.AddCounter(CommodityType::Coffee, {6, 0, 8});
  shop.Stock(coffee, 1);
  game::WaiterController& waiter = shop.Hire();
  game::CustomerController& latte = shop.Seat(CommodityType::Latte);
  game::CustomerController& espresso = shop.Seat(CommodityType::Coffee);
  ASSERT_TRUE(shop.t.StepUntil([&] { return First(waiter) == &espresso; }, 20.0))
      << "the latte customer is dropped";
  EXPECT_EQ(waiter.Customers().size(), 1u);
  EXPECT_TRUE(shop.WaitFor(espresso, CustomerStates::CheckTheCoffee, 30.0))
      << "the next customer is served";
  EXPECT_EQ(latte.GetCustomerStates(), CustomerStates::WaitingCoffee)
      << "the latte customer still waits, for the player";
}

// A new waiter takes the seated customers no other waiter queues, in seat order, and starts
// on them 0.02 s after its node is active.
TEST(WaiterTest, ANewWaiterTakesOverTheSeatedCustomersNobodyQueues) {
  WaiterShop shop;
  game::DiningTableController& table = shop.AddTable(3, TableAt);
  shop.AddCounter(CommodityType::Coffee, {6, 0, 8});
  game::WaiterController& busy = shop.AddWaiter(0);  // the announcements' waiter; serves nobody
  game::WaiterController& hired = shop.Hire(RestAt, false);
  std::vector<game::CustomerController*> seated;
  for (int i = 0; i < 3; ++i) seated.push_back(&shop.Seat(CommodityType::Coffee));
  busy.customers = {&seated[1]->GetNode()};

  platform::Node* deskNode = shop.t.Node("Desk");
  deskNode->SetActive(false);
  auto* desk = deskNode->AddComponent<game::StaffManager>();
  desk->id = "Test";
  desk->waiterData.data = {{"Waiter", "", true, 0}, {"Waiter", "", false, 100}};
  desk->waiters = shop.waiters;
  deskNode->SetActive(true);
  shop.t.Step();
  game::LocalData::coin = 100;
  desk->HireWaiter(desk->waiterData.data[1], 1);
  ASSERT_TRUE(shop.t.StepUntil([&] { return hired.GetNode().ActiveSelf(); }, 2.0));
  std::vector<const platform::Node*> bySeat;  // the seated ones nobody queues, in chair order
  for (const auto& [chair, occupant] : table.Location())
    if (occupant && occupant.Get() != &seated[1]->GetNode()) bySeat.push_back(occupant.Get());
  ASSERT_EQ(bySeat.size(), 2u);
  ASSERT_EQ(hired.Customers().size(), 2u) << "the two nobody queues";
  EXPECT_EQ(hired.Customers()[0].Get(), bySeat[0]) << "in the order of the seats";
  EXPECT_EQ(hired.Customers()[1].Get(), bySeat[1]);
  EXPECT_EQ(hired.waiterStates, WaiterStates::Wait) << "not at work in its first frame";
  shop.t.Step(0.05);
  EXPECT_EQ(hired.waiterStates, WaiterStates::Inquiry) << "at work 0.02 s later";
  EXPECT_EQ(hired.target.Get(), bySeat[0]);
  EXPECT_EQ(game::LocalData::coin, 0);
}

}  // namespace test
