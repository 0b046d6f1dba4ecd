#pragma once

namespace platform {
class Node;
}

namespace game {

/// Told about customers: the waiters implement it.
class CustomerObserver {
 public:
  virtual ~CustomerObserver() = default;
  /// `customer` sat down in `shop` and ordered; `waiter` is the waiter chosen to serve it.
  virtual void CustomerComeListener(platform::Node& shop, platform::Node& waiter,
                                    platform::Node& customer) = 0;
  /// The player has just served `customer`.
  virtual void OnPlayerShipmentListener(platform::Node& customer) = 0;
};

}  // namespace game
