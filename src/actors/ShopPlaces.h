#pragma once

#include "actors/TakeAwayController.h"
#include "platform/scene/Node.h"
#include "shop/DiningTableController.h"

namespace game {

/// Calls `visit(table, chair)` for each free seat of the shop's bought tables ("DiningTable"'s
/// children in order, each table's chairs in order) until it returns true. Returns how many
/// seats it visited. Only bought tables have chairs in their map.
template <class Visit>
int VisitFreeSeats(const platform::Node& shop, Visit visit) {
  int count = 0;
  const platform::Node* tables = shop.Find("DiningTable");
  if (!tables) return 0;
  for (std::size_t t = 0; t < tables->ChildCount(); ++t) {
    auto* table = tables->Child(t)->GetComponent<DiningTableController>();
    if (!table) continue;
    for (const auto& [seat, occupant] : table->Location()) {
      if (occupant || !seat) continue;
      ++count;
      if (visit(*table, *seat)) return count;
    }
  }
  return count;
}

/// Calls `visit(queue)` for each open takeaway queue of the shop (an active child of
/// "TakeAway" that is not full), in child order, until it returns true. Returns how many it
/// visited.
template <class Visit>
int VisitOpenQueues(const platform::Node& shop, Visit visit) {
  int count = 0;
  const platform::Node* queues = shop.Find("TakeAway");
  if (!queues) return 0;
  for (std::size_t q = 0; q < queues->ChildCount(); ++q) {
    platform::Node* node = queues->Child(q);
    auto* queue = node->ActiveInHierarchy() ? node->GetComponent<TakeAwayController>() : nullptr;
    if (!queue || queue->IsFull()) continue;
    ++count;
    if (visit(*queue)) return count;
  }
  return count;
}

}  // namespace game
