/*
 * Keeps the list of customers and the child places in step: an arrival is appended and given the
 * place of its list position, and a departure erases its entry and sends the others to their new
 * places.
 */
#include "actors/TakeAwayController.h"

#include <algorithm>

#include "actors/CustomerController.h"

namespace game {

platform::Node* TakeAwayController::GetQueuePoint(platform::Node& customer) {
  customers.emplace_back(&customer);
  const std::size_t places = GetNode().ChildCount();
  if (customers.size() >= places) isFull = true;
  if (customers.size() == 1)
    if (auto* first = customer.GetComponent<CustomerController>()) first->SetIsPacking(true);
  if (places == 0) return nullptr;
  // With 3 places, the second customer gets child 1, and a fourth would get child 2 again.
  return GetNode().Child(std::min(customers.size(), places) - 1);
}

void TakeAwayController::QueueOfEnd(platform::Node& customer) {
  std::erase_if(customers, [&customer](const auto& c) { return c.Get() == &customer; });
  isFull = false;
  RearrangeTheQueue();
}

void TakeAwayController::RearrangeTheQueue() {
  const std::size_t places = GetNode().ChildCount();
  for (std::size_t i = 0; i < customers.size() && i < places; ++i) {
    auto* customer = customers[i] ? customers[i]->GetComponent<CustomerController>() : nullptr;
    if (!customer) continue;
    customer->SetQueuePoint(CustomerStates::TakeAway, *GetNode().Child(i));
    if (i == 0) customer->SetIsPacking(true);
  }
}

}  // namespace game
