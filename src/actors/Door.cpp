/*
 * Looks each frame for a customer, player or waiter in the box round the door and moves both
 * leaves one mirrored step towards open or shut.
 */
#include "actors/Door.h"

#include "platform/physics/Physics.h"
#include "platform/scene/World.h"

namespace game {
namespace {

bool OpensDoor(const platform::Node& node) {
  return node.HasTag("Customer") || node.HasTag("Player") || node.HasTag("Waiter");
}

void SlideX(platform::Node& leaf, float dx) {
  glm::vec3 p = leaf.LocalPosition();
  p.x += dx;
  leaf.SetLocalPosition(p);
}

}  // namespace

void Door::OnStart() {
  left = GetNode().Find("Left");
  right = GetNode().Find("Right");
}

void Door::OnUpdate() {
  isOpen = false;
  if (auto* physics = GetWorld().GetSystem<platform::Physics>()) {
    isOpen = physics->AnyOverlapBox(
        GetNode().Position(), checkRadius, glm::quat(1, 0, 0, 0), platform::LayerMask::All(),
        [](const platform::Collider& c) { return OpensDoor(c.GetNode()); });
  }
  if (!left || !right) return;
  const float x = left->LocalPosition().x;
  // Only the left leaf's x is tested, and the right one mirrors its steps. From ClosedX, 48 steps
  // of 0.06 bring it to about -4.73, slightly past OpenX.
  if (isOpen && x > OpenX) {
    SlideX(*left, -StepX);
    SlideX(*right, StepX);
  } else if (!isOpen && x < ClosedX) {
    SlideX(*left, StepX);
    SlideX(*right, -StepX);
  }
}

}  // namespace game
