#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace platform {
class Node;
}

namespace game {

/// A customer. For now only the two calls a shop makes when it seats its first customers; they
/// do nothing until the customers' behaviour is built.
class CustomerController : public platform::Component {
 public:
  /// Prepares a customer seated directly at `chair2` of the shop `targetShop`, whose entrance is
  /// at `pos`.
  void InitShop(platform::Node* chair2, platform::Node* targetShop, glm::vec3 pos);
  /// Sits down and orders.
  void ArrivalAtDiningTable();
};

}  // namespace game
