/*
 * Turns one integer parameter into three pose weights for run, sit and carry, and those into
 * position offsets for the bound parts. OnStart finds the Animator, joins its listeners and binds
 * the parts; from then on Heard keeps status_ current. OnLateUpdate blends the weights and hands
 * each part its offset through Apply, which remembers what it wrote so that it can be taken off
 * again.
 */
#include "platform/anim/PoseMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

constexpr float TwoPi = 6.2831853f;

bool Contains(const std::vector<int>& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Moves a pose weight towards on (1) or off (0) by `step`.
float Blend(float weight, bool on, float step) {
  return on ? std::min(1.0f, weight + step) : std::max(0.0f, weight - step);
}

}  // namespace

void PoseMotion::Bind(const std::string& path, Role role) {
  if (path.empty()) return;  // an empty path would find the model itself
  Node* node = GetNode().Find(path);
  if (!node) return;
  for (const Part& p : parts_)
    if (p.node.Get() == node) return;  // listed twice: the first role wins
  parts_.push_back(Part{node, role, node->LocalPosition(), glm::vec3(0.0f)});
}

void PoseMotion::OnStart() {
  animator_ = GetNode().FindInAncestors<Animator>();
  if (Animator* animator = animator_.Get()) {
    auto& listeners = animator->listeners_;
    // Drops dead handles and any earlier entry for this component, so it is listed once.
    std::erase_if(listeners, [this](const Handle<PoseMotion>& h) { return !h || h.Get() == this; });
    listeners.emplace_back(this);
  }
  Listen();
  parts_.clear();
  // Body parts come first: a node that is also named as a limb keeps the Body role.
  for (const std::string& path : bodyParts) Bind(path, Role::Body);
  Bind(leftLeg, Role::LeftLeg);
  Bind(rightLeg, Role::RightLeg);
  Bind(leftArm, Role::LeftArm);
  Bind(rightArm, Role::RightArm);
}

void PoseMotion::Listen() {
  const Animator* animator = animator_.Get();
  status_ = animator ? animator->GetInteger(parameter) : 0;
  listened_ = parameter;
}

void PoseMotion::Heard(std::string_view name, int value) {
  if (name == listened_) status_ = value;
}

void PoseMotion::OnDisable() {
  for (Part& p : parts_) Apply(p, glm::vec3(0.0f));
  // The parts are back at rest, so the weights and posed_ must both say zero.
  run_ = sit_ = carry_ = phase_ = 0.0f;
  posed_ = glm::vec3(0.0f);
}

void PoseMotion::Apply(Part& part, const glm::vec3& offset) {
  Node* node = part.node.Get();
  if (!node || offset == part.applied) return;  // idle figures write nothing
  // A position other than the one written last means other code moved the part, and the difference
  // goes into rest. With rest 1 and applied 0.07, a part found at 2.07 gets rest 2.
  if (node->LocalPosition() != part.rest + part.applied)
    part.rest = node->LocalPosition() - part.applied;
  node->SetLocalPosition(part.rest + offset);
  part.applied = offset;
}

void PoseMotion::OnLateUpdate() {
  const float dt = GetWorld().GetTime().deltaTime;
  if (dt <= 0.0f) return;
  if (parameter != listened_) Listen();
  const int status = status_;
  // A 0.03 s frame with blendTime 0.15 gives a step of 0.2, so a full blend takes about five
  // frames.
  const float step = blendTime > 0.0f ? dt / blendTime : 1.0f;
  run_ = Blend(run_, Contains(runStates, status), step);
  sit_ = Blend(sit_, Contains(sitStates, status), step);
  carry_ = Blend(carry_, Contains(carryStates, status), step);
  // A new run starts at the rest of the stride.
  phase_ = run_ > 0.0f ? std::fmod(phase_ + dt * frequency, 1.0f) : 0.0f;
  // Out of a run the offsets follow from the weights alone: the same ones, nothing moves.
  const glm::vec3 weights(run_, sit_, carry_);
  // The exact comparison works because Blend ends on exactly 0 or 1.
  if (run_ == 0.0f && weights == posed_) return;
  posed_ = weights;

  const float angle = TwoPi * phase_;
  const float stride = std::sin(angle) * run_;
  // Twice the angle gives two rises per stride: at phase 0.25 and 0.75 bob is 1 while stride is 1
  // and then -1; at 0 and 0.5 both are 0.
  const float bob = 0.5f * (1.0f - std::cos(2.0f * angle)) * run_;  // up at each step, down between
  const glm::vec3 body =
      glm::vec3(swayWidth * stride, bobHeight * bob, 0.0f) + sitBodyOffset * sit_;
  const glm::vec3 leg = sitLegOffset * sit_;
  const glm::vec3 arm = body + carryArmOffset * carry_;
  // The swing fades as the carry weight rises and is gone at 1.
  const float armStride = armSwing * stride * (1.0f - carry_);
  for (Part& p : parts_) {
    switch (p.role) {
      case Role::Body:
        Apply(p, body);
        break;
      case Role::LeftLeg:
        Apply(p, leg + glm::vec3(0.0f, 0.0f, legSwing * stride));
        break;
      case Role::RightLeg:
        Apply(p, leg - glm::vec3(0.0f, 0.0f, legSwing * stride));
        break;
      case Role::LeftArm:
        Apply(p, arm - glm::vec3(0.0f, 0.0f, armStride));
        break;
      case Role::RightArm:
        Apply(p, arm + glm::vec3(0.0f, 0.0f, armStride));
        break;
    }
  }
}

}  // namespace platform
