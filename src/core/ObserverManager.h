#pragma once

#include <vector>

#include "core/CustomerObserver.h"
#include "core/Singleton.h"

namespace game {

/// Announces customer events to every registered observer, in registration order, at once.
/// Main thread only.
class ObserverManager : public Singleton<ObserverManager> {
 public:
  /// Appends `observer` unless it is already registered.
  void RegisterCustomerObserver(CustomerObserver& observer);
  /// Forgets `observer` (one that is going away).
  void UnregisterCustomerObserver(CustomerObserver& observer);
  void NotifyWaiterCustomerCome(platform::Node& shop, platform::Node& waiter, platform::Node& go);
  void NotifyWaiterCustomerShipmentForPlayer(platform::Node& customer);

  std::vector<CustomerObserver*> customerObservers;
};

}  // namespace game
