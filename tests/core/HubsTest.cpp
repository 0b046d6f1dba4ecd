/*
 * Covers the ways parts of the game find and notify each other: an observer hub, singletons that
 * live on nodes, and a static event with subscriptions. The notification tests mostly let the
 * handlers append to one shared log and compare it as a whole, so a wrong order, a repeat and a
 * missing call all show. The singleton test that destroys nodes steps the world before it looks at
 * the result. The event's subscriber list is static and outlives a test, so each test that
 * subscribes also unsubscribes and ends by checking for a count of zero.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "actors/GameManager.h"
#include "core/BaseAction.h"
#include "core/ObserverManager.h"
#include "support/TestWorld.h"

namespace {

using platform::Node;

// Writes every call it gets, with the names of the nodes it was given, into a shared log.
struct LoggingObserver : game::CustomerObserver {
  LoggingObserver(const char* name, std::vector<std::string>& log) : name(name), log(log) {}
  void CustomerComeListener(Node& shop, Node& waiter, Node& customer) override {
    log.push_back(name + " come " + shop.Name() + " " + waiter.Name() + " " + customer.Name());
  }
  void OnPlayerShipmentListener(Node& customer) override {
    log.push_back(name + " shipment " + customer.Name());
  }
  std::string name;
  // A reference, so that several observers write into one list and their order relative to each
  // other can be compared. The list must outlive the observers.
  std::vector<std::string>& log;
};

TEST(ObserverManagerTest, RegistersOnceAndNotifiesInOrder) {
  test::TestWorld t;
  auto* hub = t.Node("ObserverManager")->AddComponent<game::ObserverManager>();
  Node* shop = t.Node("Shop");
  Node* waiter = t.Node("Waiter");
  Node* customer = t.Node("Customer");
  hub->NotifyWaiterCustomerCome(*shop, *waiter, *customer);  // no observers: nothing happens
  hub->NotifyWaiterCustomerShipmentForPlayer(*customer);
  std::vector<std::string> log;
  LoggingObserver a("a", log), b("b", log), c("c", log);
  hub->RegisterCustomerObserver(b);
  hub->RegisterCustomerObserver(a);
  // b registers again after a, so the expected log also shows that a repeat does not move b behind
  // a.
  hub->RegisterCustomerObserver(b);
  hub->RegisterCustomerObserver(c);
  ASSERT_EQ(hub->customerObservers.size(), 3u) << "a second registration must not duplicate";
  hub->NotifyWaiterCustomerCome(*shop, *waiter, *customer);
  hub->NotifyWaiterCustomerShipmentForPlayer(*customer);
  EXPECT_EQ(log,
            (std::vector<std::string>{"b come Shop Waiter Customer", "a come Shop Waiter Customer",
                                      "c come Shop Waiter Customer", "b shipment Customer",
                                      "a shipment Customer", "c shipment Customer"}))
      << "every observer once, in registration order, with the shop, waiter and customer as "
         "given";
}

TEST(SingletonTest, SecondCopyLosesItsNodeAndTheFirstStays) {
  test::TestWorld t;
  auto* first = t.Node("A")->AddComponent<game::ObserverManager>();
  Node* second = t.Node("B");
  second->AddComponent<game::ObserverManager>();
  // A handle can still be asked whether the node exists after the step; using the raw pointer then
  // would touch a destroyed node.
  platform::Handle<Node> secondHandle = second;
  t.Step();
  EXPECT_EQ(game::ObserverManager::Instance(), first);
  EXPECT_FALSE(secondHandle) << "the copy's node is destroyed";
  // The instance is static, so a pointer left behind here would still be visible to code running
  // in a later world.
  first->GetNode().Destroy();
  t.Step();
  EXPECT_EQ(game::ObserverManager::Instance(), nullptr) << "destroying clears the instance";
}

// Known to this file alone, so no other test can have made its instance before the null check
// below.
struct Lazy : game::SingletonNoCreate<Lazy> {};

TEST(SingletonTest, NoCreateBuildsOnTheGameManagerNodeOnce) {
  test::TestWorld t;
  EXPECT_EQ(Lazy::GetInstance(), nullptr) << "no GameManager yet";
  Node* gm = t.Node("GameManager");
  gm->AddComponent<game::GameManager>();
  // The earlier null answer must not be remembered: the same call succeeds as soon as a node with
  // a GameManager exists, and later calls return the component made here.
  Lazy* lazy = Lazy::GetInstance();
  ASSERT_NE(lazy, nullptr);
  EXPECT_EQ(&lazy->GetNode(), gm);
  EXPECT_EQ(Lazy::GetInstance(), lazy);
}

TEST(BaseActionTest, RefreshReachesSubscribersAndNothingWhenEmpty) {
  game::BaseAction::RefreshAdBtn(true);  // nobody: no effect, no crash
  std::vector<std::string> seen;
  // Makes a handler that logs its name and the readiness it was passed, so "first-" means that the
  // first button heard false.
  auto button = [&seen](const char* name) {
    return [&seen, name](bool loaded) { seen.push_back(name + std::string(loaded ? "+" : "-")); };
  };
  auto first = game::BaseAction::SubscribeRefreshAdBtn(button("first"));
  auto second = game::BaseAction::SubscribeRefreshAdBtn(button("second"));
  game::BaseAction::RefreshAdBtn(true);
  game::BaseAction::RefreshAdBtn(false);
  game::BaseAction::UnsubscribeRefreshAdBtn(first);
  game::BaseAction::RefreshAdBtn(true);
  game::BaseAction::UnsubscribeRefreshAdBtn(second);
  game::BaseAction::RefreshAdBtn(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"first+", "second+", "first-", "second-", "second+"}))
      << "every button in subscription order with the readiness as raised; a button that "
         "unsubscribed hears nothing, the others still do";
  EXPECT_EQ(game::BaseAction::SubscriberCount(), 0u);
}

TEST(BaseActionTest, ChangesMadeDuringARefreshApplyFromTheNextOne) {
  // A button that the refresh hides leaves, and one it shows joins, while the list is being
  // called; a handler may even raise the event again.
  std::vector<std::string> seen;
  // Declared ahead of the handlers, which capture them by reference, because their values are
  // assigned only after the first handler has been made. A third of 0 means not subscribed yet.
  game::BaseAction::Subscription second = 0, third = 0;
  bool nested = false;
  const auto first = game::BaseAction::SubscribeRefreshAdBtn([&](bool loaded) {
    seen.push_back(loaded ? "first+" : "first-");
    // Lets the swap of second for third happen once: refreshes with false, and those after third
    // has joined, only log.
    if (!loaded || third != 0) return;
    game::BaseAction::UnsubscribeRefreshAdBtn(second);
    third = game::BaseAction::SubscribeRefreshAdBtn([&](bool) { seen.push_back("third"); });
  });
  second = game::BaseAction::SubscribeRefreshAdBtn([&](bool loaded) {
    seen.push_back("second");
    // exchange sets the flag before the nested refresh starts and returns the old value, so the
    // event is raised again just once and cannot recurse without end.
    if (!std::exchange(nested, true)) game::BaseAction::RefreshAdBtn(!loaded);
  });
  // The first refresh logs "first+", where second is swapped for third, and then still calls
  // second, which raises false. The nested refresh works on the changed list and logs "first-" and
  // "third". The outer one then ends without calling third, and the second refresh adds "first+"
  // and "third".
  game::BaseAction::RefreshAdBtn(true);
  game::BaseAction::RefreshAdBtn(true);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"first+", "second", "first-", "third", "first+", "third"}))
      << "the first refresh still calls the button that left during it; the nested one and "
         "the next see the change";
  game::BaseAction::UnsubscribeRefreshAdBtn(first);
  game::BaseAction::UnsubscribeRefreshAdBtn(third);
  EXPECT_EQ(game::BaseAction::SubscriberCount(), 0u);
}

TEST(BaseActionTest, SubscribeAndUnsubscribeFromManyThreadsWhileRaising) {
  std::atomic<int> calls{0};
  std::atomic<bool> stop{false};
  // Raises without pause until stop is set, so the list is being read while the workers change it.
  std::thread raiser([&] {
    while (!stop) game::BaseAction::RefreshAdBtn(true);
  });
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        // The number of calls is not checked, since it depends on timing how many refreshes meet a
        // handler during its short subscription.
        auto id = game::BaseAction::SubscribeRefreshAdBtn([&](bool) { ++calls; });
        game::BaseAction::UnsubscribeRefreshAdBtn(id);
      }
    });
  // The workers are joined before stop is set, so raising goes on for as long as the list changes.
  // The raiser can be joined only after stop, as its loop would not end otherwise, and its end
  // also means that no handler still uses the locals captured by reference.
  for (auto& w : workers) w.join();
  stop = true;
  raiser.join();
  EXPECT_EQ(game::BaseAction::SubscriberCount(), 0u) << "every unsubscribe must land";
}

}  // namespace
