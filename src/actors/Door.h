#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"

namespace game {

/// A double door whose leaves "Left" and "Right" slide apart along the door's x while a
/// customer, the player or a waiter is inside the box round it, and back together otherwise.
/// The leaves move a fixed step every frame (not scaled by time), so a door turns round from
/// wherever it stands. Main thread.
class Door final : public platform::Component {
 public:
  glm::vec3 checkRadius{2.0f, 1.5f, 2.0f};  ///< half extents of the box searched, units
  platform::Handle<platform::Node> left;    ///< "Left", found at the first frame
  platform::Handle<platform::Node> right;   ///< "Right"
  bool isOpen = false;                      ///< somebody was in the box this frame

  static constexpr float OpenX = -4.7f;         ///< the left leaf's x when open (or less)
  static constexpr float ClosedX = -1.849561f;  ///< and when shut (or more)
  static constexpr float StepX = 0.06f;         ///< units each leaf moves a frame

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
