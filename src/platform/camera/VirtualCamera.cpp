/*
 * Computes the pose a virtual camera asks for and stamps it with a rising number whenever it is
 * enabled or raised, which the CameraBrain uses to settle equal priorities.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/camera/CameraBrain.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// One counter serves all virtual cameras, so their numbers can be compared; the first is 1, above
// the 0 of a camera never raised.
std::uint64_t NextRaise() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

void VirtualCamera::RaiseToTopOfGroup() { raised_ = NextRaise(); }

CameraPose VirtualCamera::Pose() const {
  const Node& node = GetNode();
  CameraPose pose{node.Position(), node.Rotation(), fieldOfView};
  if (const Node* target = follow.Get()) pose.position = target->Position() + followOffset;
  if (const Node* target = lookAt.Get()) {
    // Measured from the position after following, so the aim allows for the offset. At zero length
    // dir is meaningless, and the length test below fails before dir is read.
    const glm::vec3 toTarget = target->Position() - pose.position;
    const float length = glm::length(toTarget);
    const glm::vec3 dir = toTarget / length;
    // Straight up or down has no defined roll: keep the node's rotation then.
    if (length > 1e-5f && std::abs(dir.y) < 0.9999f)
      pose.rotation = glm::quatLookAtLH(dir, glm::vec3(0.0f, 1.0f, 0.0f));
  }
  return pose;
}

void VirtualCamera::OnEnable() {
  RaiseToTopOfGroup();
  if (auto* brain = GetWorld().GetSystem<CameraBrain>()) brain->Add(this);
}

void VirtualCamera::OnDisable() {
  if (auto* brain = GetWorld().GetSystem<CameraBrain>()) brain->Remove(this);
}

}  // namespace platform
