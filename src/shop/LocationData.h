#pragma once

#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "shop/DiningTableController.h"

namespace game {

/// A free seat found while a shop seats its first customers.
struct LocationData {
  platform::Handle<DiningTableController> controller;  ///< the table
  platform::Handle<platform::Node> chair;
};

}  // namespace game
