#pragma once

#include "core/Singleton.h"
#include "platform/scene/Node.h"

namespace game {

/// The bonus objects and double time. Until it stands in the scene, Instance() is absent and
/// spots are not registered.
class RandomEvents : public Singleton<RandomEvents> {
 public:
  /// Registers a spawn spot unless it is already known.
  void AddEventPoint(platform::Node* target);
};

}  // namespace game
