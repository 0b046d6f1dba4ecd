#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "actors/CustomerController.h"
#include "actors/CustomerCreateManager.h"
#include "actors/GameManager.h"
#include "actors/TakeAwayController.h"
#include "actors/WaiterController.h"
#include "core/CustomerObserver.h"
#include "shop/DiningTableController.h"
#include "shop/ShopController.h"
#include "support/TestWorld.h"

namespace test {

/// Remembers every waiter announcement, in order.
struct AnnouncedWaiters : game::CustomerObserver {
  std::vector<const platform::Node*> waiters;
  std::vector<const platform::Node*> customers;
  void CustomerComeListener(platform::Node&, platform::Node& waiter,
                            platform::Node& customer) override {
    waiters.push_back(&waiter);
    customers.push_back(&customer);
  }
  void OnPlayerShipmentListener(platform::Node&) override {}
};

/// A shop on a bare floor with the real customer looks, money and goods: the spawner 4 units
/// south of the entrance (at the origin), and tables, queues and waiters as a test adds them
/// (after the first frame, so the shop seats nobody by itself). The spawner's own timer is
/// off unless a test switches it on; customers come when the test sends them.
class CustomerShop {
 public:
  CustomerShop();

  TestWorld t;
  platform::Node* shopNode = nullptr;
  game::ShopController* shop = nullptr;
  game::CustomerCreateManager* spawner = nullptr;
  game::GameManager* hub = nullptr;
  AnnouncedWaiters announced;

  /// A bought table of `chairs` seats whose centre is at `at`; its sitters face +z.
  game::DiningTableController& AddTable(int chairs, glm::vec3 at,
                                        game::DiningTableType type = game::DiningTableType::Deck);
  /// A takeaway queue of `places` places in a row along +x from `at`; open unless told.
  game::TakeAwayController& AddQueue(int places, glm::vec3 at, bool open = true);
  /// A hired (or not yet hired) waiter whose queue holds `customers` placeholder customers.
  game::WaiterController& AddWaiter(int customers, bool hired = true);
  /// The shop sells only `type`.
  void Sell(game::CommodityType type);

  /// The spawner sends one customer.
  game::CustomerController& Send();
  /// Hands over an item of the customer's order as the player does: the item leaves the tray,
  /// the customer receives it and it flies to the customer's coffee spot; returns the item.
  platform::Node& Serve(game::CustomerController& customer);
  /// Steps until `customer` is in `state`; false after `seconds`.
  bool WaitFor(const game::CustomerController& customer, game::CustomerStates state,
               double seconds = 10.0);

  /// Coins on the floor or in flight, in the order they were dropped.
  [[nodiscard]] std::vector<platform::Node*> Coins() const;
  /// Customers of this shop in the scene (pooled ones not), in the order they were made.
  [[nodiscard]] std::vector<game::CustomerController*> Customers() const;

 private:
  platform::Node* tables_ = nullptr;
  platform::Node* queues_ = nullptr;
  platform::Node* waiters_ = nullptr;
};

}  // namespace test
