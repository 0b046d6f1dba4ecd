#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"

namespace game {

/// A takeaway queue. Its node's children are the places, the front first; the customer at
/// the front has its order packed by a countdown. It hands places out in order, tells when all
/// are taken, and moves everyone up when a served customer leaves. Customers join only active
/// queues that are not full. Main thread.
class TakeAwayController final : public platform::Component {
 public:
  bool isFull = false;                                      ///< every place is taken
  std::vector<platform::Handle<platform::Node>> customers;  ///< holding a place, front first

  [[nodiscard]] bool IsFull() const { return isFull; }
  void SetIsFull(bool full) { isFull = full; }

  /// Gives `customer` the next free place (the first one also gets the packing flag). Only
  /// called for a queue that is not full; past the last place it gives the last one again.
  /// Null when the queue has no places.
  platform::Node* GetQueuePoint(platform::Node& customer);
  /// `customer` was served and gives its place up; the queue closes up.
  void QueueOfEnd(platform::Node& customer);
  /// Sends each customer to the place of its position in the list; the front one packs.
  void RearrangeTheQueue();
};

}  // namespace game
