#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {

class Node;

/// Where a virtual camera would put the main camera.
struct CameraPose {
  glm::vec3 position{0.0f};                    ///< world units
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< world
  float fieldOfView = 60.0f;                   ///< vertical, degrees
};

/// A framing the camera brain can give the main camera: it follows a target at a world-space
/// offset (or stays where its node is) and turns to a look-at target (or keeps its node's
/// rotation). The enabled camera of highest priority is live; among equal priorities the one
/// enabled or raised most recently. Main thread only.
class VirtualCamera final : public Component {
 public:
  int priority = 10;                           ///< higher wins
  Handle<Node> follow;                         ///< optional
  Handle<Node> lookAt;                         ///< optional
  glm::vec3 followOffset{0.0f, 0.0f, -10.0f};  ///< from the follow target, world units
  float fieldOfView = 60.0f;                   ///< vertical, degrees

  /// Makes this the most recent of its priority, so it is live unless a higher one is enabled.
  void RaiseToTopOfGroup();
  /// Its framing now.
  [[nodiscard]] CameraPose Pose() const;
  /// Rises each time the camera is enabled or raised: the tie-break between equal priorities.
  [[nodiscard]] std::uint64_t RaisedOrder() const { return raised_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t raised_ = 0;
};

}  // namespace platform
