#include <array>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "TweenFixture.h"

namespace {

using platform::Ease;
using platform::Node;
using platform::Tween;
using platform::TweenSpace;

using NodeTweenTest = test::TweenFixture;

float AngleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Faults: speed per segment instead of along the whole polyline; the current position not
// taken as the first point.
TEST_F(NodeTweenTest, PathTweenPassesEachWaypointAtItsShareOfTheDistance) {
  Node* bean = t.Node("Bean");
  bean->SetPosition({0, 0, 0});
  // Lengths 1, 3 and 2: the waypoints fall at 1/6, 4/6 and 6/6 of the 1.2 s.
  const std::array<glm::vec3, 3> points{glm::vec3(1, 0, 0), glm::vec3(1, 3, 0), glm::vec3(3, 3, 0)};
  bool landed = false;
  Tween::MovePath(*bean, points, 1.2f).SetEase(Ease::Linear).OnComplete([&] { landed = true; });
  t.Step(0.2);
  EXPECT_NEAR(glm::distance(bean->Position(), points[0]), 0.0f, 1e-3f);
  t.Step(0.6);
  EXPECT_NEAR(glm::distance(bean->Position(), points[1]), 0.0f, 1e-3f);
  t.Step(0.1);
  EXPECT_NEAR(glm::distance(bean->Position(), glm::vec3(1.5f, 3, 0)), 0.0f, 1e-3f);
  t.Step(0.3);
  EXPECT_NEAR(glm::distance(bean->Position(), points[2]), 0.0f, 1e-3f);
  EXPECT_TRUE(landed);
}

// Fault: a local path tween written in world space (an item flying into its tray column).
TEST_F(NodeTweenTest, LocalPathFollowsTheParentsSpace) {
  Node* column = t.Node("Point1");
  column->SetPosition({10, 0, 0});
  column->SetLocalScale(glm::vec3(2));
  Node* item = t.Node("Item", column);
  const std::array<glm::vec3, 2> points{glm::vec3(0, 1, 0), glm::vec3(0, 0.81f, 0)};
  Tween::MovePath(*item, points, 0.35f, TweenSpace::Local);
  t.Step(0.4);
  EXPECT_NEAR(glm::distance(item->LocalPosition(), points[1]), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(item->Position(), glm::vec3(10, 1.62f, 0)), 0.0f, 1e-4f);
}

// Fault: Euler rotations taking the long way round (350° to 10° through 180°).
TEST_F(NodeTweenTest, EulerRotationTurnsEachComponentTheShortWay) {
  Node* door = t.Node("Left");
  door->SetLocalEulerAngles({0, 350, 0});
  Tween::Rotate(*door, glm::vec3(0, 10, 0), 1.0f, TweenSpace::Local).SetEase(Ease::Linear);
  t.Step(0.5);
  EXPECT_NEAR(door->LocalEulerAngles().y, 0.0f, 0.01f) << "half way is 0, not 180";
  t.Step(0.5);
  EXPECT_NEAR(door->LocalEulerAngles().y, 10.0f, 0.01f);
}

// Fault: quaternion rotations not taking the shortest arc.
TEST_F(NodeTweenTest, QuaternionRotationTakesTheShortestArc) {
  Node* car = t.Node("Car");
  const glm::quat from = glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 1, 0));
  const glm::quat to =
      -glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));  // same turn, other sign
  car->SetLocalRotation(from);
  Tween::Rotate(*car, to, 1.0f, TweenSpace::Local).SetEase(Ease::Linear);
  t.Step(0.5);
  EXPECT_NEAR(
      AngleBetween(car->LocalRotation(), glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0))),
      0.0f, 0.1f);
}

// Fault: look-at aiming at the target's position itself, or re-aiming when the target moves.
TEST_F(NodeTweenTest, LookAtTurnsForwardTowardsTheTargetFixedAtStart) {
  Node* maker = t.Node("Role");
  maker->SetPosition({1, 0, 1});
  Node* makePoint = t.Node("MakePoint");
  makePoint->SetPosition({5, 0, 1});  // to the right: a quarter turn from +z
  Tween::LookAt(*maker, makePoint->Position(), 0.35f);
  t.Step(0.2);
  makePoint->SetPosition({1, 0, -5});
  t.Step(0.2);
  EXPECT_NEAR(glm::distance(maker->Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-3f);
}

}  // namespace
