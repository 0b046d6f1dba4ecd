// The player's steering and the upgrades that change how it walks and carries.

#include <algorithm>
#include <cmath>

#include "actors/PlayerManager.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {
namespace {

// The body's sphere rides this high over the feet, inside every wall and counter collider, so
// the push out of them is sideways.
constexpr float BodyHeight = 0.5f;

// After the flip the two never point in opposing directions, so for t from 0 to 1 the blend cannot
// shrink to zero length before the normalise.
glm::quat Nlerp(glm::quat from, glm::quat to, float t) {
  if (glm::dot(from, to) < 0.0f) to = -to;  // the same rotation, reached the short way
  return glm::normalize(glm::quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                  from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

}  // namespace

void PlayerManager::OnFixedStep() {
  if (!touch) return;
  switch (touch->downType) {
    case ConfigEnum::Move:
      Move();
      break;
    // Stop sets downType back to Default, so a release is handled in one step and the next ones do
    // nothing.
    case ConfigEnum::Up:
      Stop();
      break;
    case ConfigEnum::Default:
    case ConfigEnum::Down:
      break;
  }
}

void PlayerManager::Stop() {
  if (touch) touch->downType = ConfigEnum::Default;
  SetIdleAnim();
  if (rigid) rigid->velocity = glm::vec3(0.0f);
}

void PlayerManager::Move() {
  SetRunAnim();
  const glm::vec3 d =
      touch ? glm::vec3(touch->Horizontal(), 0.0f, touch->Vertical()) : glm::vec3(0.0f);
  // A centred stick keeps the heading; atan2(0, 0) would turn the figure towards yaw 0.
  if (d == glm::vec3(0.0f)) return;
  platform::Node& node = GetNode();
  platform::World& world = GetWorld();
  const float dt = world.GetTime().deltaTime;

  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  const glm::quat look = platform::QuatFromEuler({0.0f, yaw, 0.0f});
  // Turning quickens with moveSpeed: at 9 and a dt of 0.02 the figure covers 0.18 of the remaining
  // blend.
  node.SetRotation(Nlerp(node.Rotation(), look, std::clamp(dt * moveSpeed, 0.0f, 1.0f)));

  const glm::vec3 from = node.Position();
  // Follows the facing just set, not the stick, so a turn is walked as a curve.
  const glm::vec3 step = node.Forward() * (moveSpeed * dt);
  glm::vec3 to = from + step;
  if (auto* physics = world.GetSystem<platform::Physics>()) {
    const glm::vec3 lift(0.0f, BodyHeight, 0.0f);
    const glm::vec3 slid = physics->MoveAndSlide(from + lift, bodyRadius_, step, solid_, &node);
    to = glm::vec3(slid.x, from.y, slid.z);  // walking never climbs
  }
  node.SetPosition(to);
}

void PlayerManager::UnlockBalanceCar() {
  moveSpeed = 9.0f;
  isUnlockCar = true;
  if (platform::Node* model = GetNode().Find("Model")) model->SetLocalPosition({0.0f, 0.42f, 0.0f});
  if (platform::Node* car = GetNode().Find("Model/BalanceCar")) car->SetActive(true);
}

// Level 2 gives a factor of (2 - 1) * 1.5 = 1.5, level 3 gives 3, and level 1 gives 0, replaced by
// 1. Scale and column count are multiplied in place, so each further call compounds.
void PlayerManager::InitTrayData(const UpgradeDetails& data) {
  float s = static_cast<float>(data.curLevel - 1) * 1.5f;
  if (s <= 0.0f) s = 1.0f;
  if (trayModel) {
    trayModel->SetLocalScale(trayModel->LocalScale() * s);
    for (std::size_t i = 0; i < trayModel->ChildCount(); ++i) {
      platform::Node* column = trayModel->Child(i);
      const glm::vec3 p = column->LocalPosition();
      // Cancels the tray's growth sideways: at s = 1.5 a column at x 0.3 moves to 0.2, which the
      // tray's scale brings back to 0.3.
      column->SetLocalPosition({p.x / s, p.y, p.z / s});
      column->SetLocalScale(column->LocalScale() / s);
    }
  }
  trayMaxColumns *= data.curLevel;
  FillTrayQueue();
}

}  // namespace game
