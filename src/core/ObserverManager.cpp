/*
 * Calls each registered observer directly through a plain pointer it doesn't own, so an observer
 * must unregister before it is destroyed.
 */
#include "core/ObserverManager.h"

#include <algorithm>

namespace game {

void ObserverManager::RegisterCustomerObserver(CustomerObserver& observer) {
  // Identity is the address; a second entry would make the observer hear each event twice.
  if (std::find(customerObservers.begin(), customerObservers.end(), &observer) ==
      customerObservers.end())
    customerObservers.push_back(&observer);
}

void ObserverManager::UnregisterCustomerObserver(CustomerObserver& observer) {
  std::erase(customerObservers, &observer);
}

void ObserverManager::NotifyWaiterCustomerCome(platform::Node& shop, platform::Node& waiter,
                                               platform::Node& go) {
  // Index loop: a listener may register another observer.
  for (std::size_t i = 0; i < customerObservers.size(); ++i)
    customerObservers[i]->CustomerComeListener(shop, waiter, go);
}

void ObserverManager::NotifyWaiterCustomerShipmentForPlayer(platform::Node& customer) {
  // The size is read again on each pass, so an observer added by a listener hears this event too.
  for (std::size_t i = 0; i < customerObservers.size(); ++i)
    customerObservers[i]->OnPlayerShipmentListener(customer);
}

}  // namespace game
