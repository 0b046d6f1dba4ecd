#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "actors/GameManager.h"
#include "core/BaseAction.h"
#include "core/ObserverManager.h"
#include "support/TestWorld.h"

namespace {

using platform::Node;

struct CountingObserver : game::CustomerObserver {
  int comes = 0;
  int shipments = 0;
  void CustomerComeListener(Node&, Node&, Node&) override { ++comes; }
  void OnPlayerShipmentListener(Node&) override { ++shipments; }
};

TEST(ObserverManagerTest, RegistersOnceAndNotifiesInOrder) {
  test::TestWorld t;
  auto* hub = t.Node("ObserverManager")->AddComponent<game::ObserverManager>();
  Node* shop = t.Node("Shop");
  hub->NotifyWaiterCustomerCome(*shop, *shop, *shop);  // no observers: nothing happens
  CountingObserver a, b;
  hub->RegisterCustomerObserver(a);
  hub->RegisterCustomerObserver(a);
  hub->RegisterCustomerObserver(b);
  ASSERT_EQ(hub->customerObservers.size(), 2u) << "a second registration must not duplicate";
  hub->NotifyWaiterCustomerCome(*shop, *shop, *shop);
  hub->NotifyWaiterCustomerShipmentForPlayer(*shop);
  EXPECT_EQ(a.comes, 1);
  EXPECT_EQ(b.comes, 1);
  EXPECT_EQ(a.shipments, 1);
}

TEST(SingletonTest, SecondCopyLosesItsNodeAndTheFirstStays) {
  test::TestWorld t;
  auto* first = t.Node("A")->AddComponent<game::ObserverManager>();
  Node* second = t.Node("B");
  second->AddComponent<game::ObserverManager>();
  platform::Handle<Node> secondHandle = second;
  t.Step();
  EXPECT_EQ(game::ObserverManager::Instance(), first);
  EXPECT_FALSE(secondHandle) << "the copy's node is destroyed";
  first->GetNode().Destroy();
  t.Step();
  EXPECT_EQ(game::ObserverManager::Instance(), nullptr) << "destroying clears the instance";
}

struct Lazy : game::SingletonNoCreate<Lazy> {};

TEST(SingletonTest, NoCreateBuildsOnTheGameManagerNodeOnce) {
  test::TestWorld t;
  EXPECT_EQ(Lazy::GetInstance(), nullptr) << "no GameManager yet";
  Node* gm = t.Node("GameManager");
  gm->AddComponent<game::GameManager>();
  Lazy* lazy = Lazy::GetInstance();
  ASSERT_NE(lazy, nullptr);
  EXPECT_EQ(&lazy->GetNode(), gm);
  EXPECT_EQ(Lazy::GetInstance(), lazy);
}

TEST(BaseActionTest, RefreshReachesSubscribersAndNothingWhenEmpty) {
  game::BaseAction::RefreshAdBtn(true);  // nobody: no effect, no crash
  std::vector<bool> seen;
  auto id = game::BaseAction::SubscribeRefreshAdBtn([&](bool loaded) { seen.push_back(loaded); });
  game::BaseAction::RefreshAdBtn(true);
  game::BaseAction::UnsubscribeRefreshAdBtn(id);
  game::BaseAction::RefreshAdBtn(false);
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_EQ(game::BaseAction::SubscriberCount(), 0u);
}

TEST(BaseActionTest, SubscribeAndUnsubscribeFromManyThreadsWhileRaising) {
  std::atomic<int> calls{0};
  std::atomic<bool> stop{false};
  std::thread raiser([&] {
    while (!stop) game::BaseAction::RefreshAdBtn(true);
  });
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        auto id = game::BaseAction::SubscribeRefreshAdBtn([&](bool) { ++calls; });
        game::BaseAction::UnsubscribeRefreshAdBtn(id);
      }
    });
  for (auto& w : workers) w.join();
  stop = true;
  raiser.join();
  EXPECT_EQ(game::BaseAction::SubscriberCount(), 0u) << "every unsubscribe must land";
}

}  // namespace
