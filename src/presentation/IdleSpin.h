#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Animator;
class Node;
}  // namespace platform

namespace game {

/// The idle motion of a small prop (a note of money on the floor, a bonus object), driven by
/// the animation controller on its node: while the controller is switched on and in a state,
/// the child `model` turns about the vertical `turns` times per clip and bobs up and down;
/// otherwise it rests where the template put it. It follows the clip's normalized time, so
/// props whose clip was started at different points turn out of step. Game time, after the
/// frame's updates; allocates nothing. Main thread.
class IdleSpin final : public platform::Component {
 public:
  std::string model = "Model";  ///< child path of the part that moves
  float turns = 1.0f;           ///< full turns per clip length
  float bobHeight = 0.05f;      ///< units above and below the rest height

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  platform::Handle<platform::Animator> anim_;
  platform::Handle<platform::Node> model_;
  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool resting_ = true;
};

}  // namespace game
