/*
 * Records the child's local pose at start, then computes every frame's pose from that record and
 * the clip's phase, so rounding errors do not build up.
 */
#include "presentation/IdleSpin.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"

namespace game {

void IdleSpin::OnStart() {
  anim_ = GetNode().GetComponent<platform::Animator>();
  model_ = GetNode().Find(model);
  if (!model_) return;
  restPosition_ = model_->LocalPosition();
  restRotation_ = model_->LocalRotation();
}

void IdleSpin::OnLateUpdate() {
  platform::Node* part = model_.Get();
  if (!part) return;
  const platform::Animator* anim = anim_.Get();
  if (!anim || !anim->Enabled() || anim->CurrentState().empty()) {
    // Restores the pose once on coming to rest, then leaves the part alone.
    if (!resting_) {
      part->SetLocalPosition(restPosition_);
      part->SetLocalRotation(restRotation_);
      resting_ = true;
    }
    return;
  }
  // Keeps the fraction: 2.25 gives 0.25, the top of the bob.
  const float phase = anim->NormalizedTime() - std::floor(anim->NormalizedTime());
  const float angle = glm::two_pi<float>() * phase;
  part->SetLocalRotation(glm::angleAxis(angle * turns, glm::vec3(0, 1, 0)) * restRotation_);
  part->SetLocalPosition(restPosition_ + glm::vec3(0, bobHeight * std::sin(angle), 0));
  resting_ = false;
}

}  // namespace game
