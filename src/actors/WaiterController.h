#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"

namespace game {

/// A waiter. For now only its queue of customers, which a seated customer reads to choose the
/// least busy waiter; walking, fetching and serving come with the waiters.
class WaiterController : public platform::Component {
 public:
  /// The waiter's customers, the one being served first.
  std::vector<platform::Handle<platform::Node>> customers;

  [[nodiscard]] const std::vector<platform::Handle<platform::Node>>& Customers() const {
    return customers;
  }
};

}  // namespace game
