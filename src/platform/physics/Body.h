#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class Collider;

/// Marks a node that moves and raises trigger events with its colliders (and those of its
/// children, up to a body of their own). Its velocity moves the node each physics step; nothing
/// stops it at walls.
class Body final : public Component {
 public:
  glm::vec3 velocity{0.0f};  ///< world units per second of game time

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  std::size_t physicsIndex_ = static_cast<std::size_t>(-1);
  std::vector<Collider*> colliders_;  // enabled ones attached to it, kept by Physics
};

}  // namespace platform
