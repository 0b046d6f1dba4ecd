#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace platform {

/// Marks a node that moves and raises trigger events with its colliders (and those of its
/// children). Its velocity moves the node each physics step; nothing stops it at walls.
class Body final : public Component {
 public:
  glm::vec3 velocity{0.0f};  ///< world units per second of game time

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  std::size_t physicsIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace platform
