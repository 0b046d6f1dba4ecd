/*
 * Checks overlap and ray tests on single shapes, without a physics system: tables of named cases
 * go through ShapesOverlap and RayHitsShape, with distances that can be worked out by hand. The
 * last test goes one step further back and checks that colliders turn their local size, centre and
 * radius into world shapes through the node's position, turn and scale. Several cases lie just
 * inside or just outside a limit, so that a small error in the geometry flips the answer.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/Shape.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

// A positive angle turns +z towards +x: at 90 degrees local +z points along world +x.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

WorldShape UnitBox(const glm::vec3& at = {}, float yaw = 0) {
  return WorldShape::Box(at, Yaw(yaw), glm::vec3(0.5f));
}

TEST(ShapeTest, OverlapCases) {
  struct Case {
    const char* name;
    WorldShape a, b;
    bool overlap;
  };
  // Touching counts as overlap: two spheres of radius 1 meet when 2 apart. For the capsule past a
  // corner, the segment runs along x + z = 1.3 and the corner has x + z = 1, so the gap is 0.3 /
  // 1.414 = 0.212, just over the radius of 0.2. The tall capsules are measured from the corner at
  // 0.7071: 0.9051 leaves 0.198 and hits, 0.9076 leaves 0.2005 and misses.
  const Case cases[] = {
      {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1),
       true},
      {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1),
       false},
      // 0.8 from each face but 1.13 from the corner.
      {"sphere off a box corner", UnitBox(), WorldShape::Sphere({1.3f, 0, 1.3f}, 1), false},
      {"sphere on a box face", UnitBox(), WorldShape::Sphere({1.4f, 0, 0}, 1), true},
      {"sphere inside a box", WorldShape::Box({}, Yaw(0), glm::vec3(5)),
       WorldShape::Sphere({}, 0.1f), true},
      // The turned box's corner reaches 0.707 along x: its bounds meet, the boxes do not.
      {"turned boxes by their corners", UnitBox({0, 0, 0}, 45), UnitBox({1.25f, 0, 1.25f}, 45),
       false},
      {"turned box corner into a face", UnitBox({0, 0, 0}, 45), UnitBox({1.15f, 0, 0}), true},
      {"capsule along a box side", WorldShape::Capsule({-3, 0, 0.8f}, {3, 0, 0.8f}, 0.35f),
       UnitBox(), true},
      {"capsule past a box corner", WorldShape::Capsule({0, 0, 1.3f}, {1.3f, 0, 0}, 0.2f),
       UnitBox(), false},
      {"capsule with only its far end in a box", WorldShape::Capsule({3, 0, 0}, {0.2f, 0, 0}, 0.1f),
       UnitBox(), true},
      {"capsule through a box, both ends out", WorldShape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.1f),
       UnitBox(), true},
      // A turned box's corner lies 0.7071 out along x; tall capsules pass it by their middle.
      {"tall capsule just in reach of a turned corner",
       WorldShape::Capsule({0.9051f, -3, 0}, {0.9051f, 3, 0}, 0.2f), UnitBox({}, 45), true},
      {"tall capsule half a millimetre out of reach of a turned corner",
       WorldShape::Capsule({0.9076f, -3, 0}, {0.9076f, 3, 0}, 0.2f), UnitBox({}, 45), false},
      {"tall capsule well out of reach of a turned corner",
       WorldShape::Capsule({0.95f, -3, 0}, {0.95f, 3, 0}, 0.2f), UnitBox({}, 45), false},
      {"parallel capsules", WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       WorldShape::Capsule({0.9f, -1, 0}, {0.9f, 1, 0}, 0.5f), true},
      {"crossed capsules apart", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.4f),
       WorldShape::Capsule({0, 1, -1}, {0, 1, 1}, 0.4f), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
    // Each pair is asked both ways round, since the answer must not depend on which shape comes
    // first.
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(ShapeTest, RayCases) {
  struct Case {
    const char* name;
    WorldShape shape;
    glm::vec3 origin, direction;
    float maxDistance;
    bool hit;
    float distance;
  };
  const glm::vec3 down(0, -1, 0), right(1, 0, 0);
  // A unit box turned by 45 degrees covers the points with |x| + |z| up to 0.707, so the ray at
  // (0.6, 0.6) passes beside it and the one at (0.65, 0) hits. A ray that starts inside the box
  // reports no hit. The last capsule ends at 1 + 0.5 = 1.5, below the ray at 1.6.
  const Case cases[] = {
      {"down onto a box top", UnitBox(), {0.2f, 4, 0.2f}, down, 5, true, 3.5f},
      {"too short", UnitBox(), {0, 4, 0}, down, 3.4f, false, 0},
      {"beside a turned box", UnitBox({}, 45), {0.6f, 4, 0.6f}, down, 5, false, 0},
      {"turned box, within its diagonal", UnitBox({}, 45), {0.65f, 4, 0}, down, 5, true, 3.5f},
      {"starting inside", UnitBox(), {0, 0, 0}, down, 5, false, 0},
      {"pointing away", UnitBox(), {0, 4, 0}, -down, 5, false, 0},
      {"sphere", WorldShape::Sphere({5, 0, 0}, 1), {0, 0, 0}, right, 10, true, 4},
      {"capsule side",
       WorldShape::Capsule({5, -1, 0}, {5, 1, 0}, 0.5f),
       {0, 0.5f, 0},
       right,
       10,
       true,
       4.5f},
      {"capsule end cap",
       WorldShape::Capsule({2, 0, 0}, {4, 0, 0}, 0.5f),
       {0, 0, 0},
       right,
       10,
       true,
       1.5f},
      {"over a capsule",
       WorldShape::Capsule({5, -1, 0}, {5, 1, 0}, 0.5f),
       {0, 1.6f, 0},
       right,
       10,
       false,
       0},
  };
  for (const Case& c : cases) {
    float d = -1;
    EXPECT_EQ(RayHitsShape(c.shape, c.origin, c.direction, c.maxDistance, d), c.hit) << c.name;
    // A miss promises no distance, so the 0 in those rows is never compared.
    if (c.hit) {
      EXPECT_NEAR(d, c.distance, 1e-4f) << c.name;
    }
  }
}

TEST(ShapeTest, CollidersFollowTheNodesPositionTurnAndScale) {
  test::TestWorld t;
  Node* parent = t.Node("Table");
  parent->SetPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 2});
  Node* node = t.Node("Top", parent);
  node->SetLocalEulerAngles({0, 90, 0});

  auto* box = node->AddComponent<BoxCollider>();
  box->center = {0, 0, 1};
  box->size = {1, 2, 4};
  const Bounds b = box->GetWorldBounds();
  // Centre: local +z turned to world +x, doubled. The 4 long side now runs along x, doubled.
  EXPECT_NEAR(b.min.x, 12 - 4, 1e-4f);
  EXPECT_NEAR(b.max.x, 12 + 4, 1e-4f);
  EXPECT_NEAR(b.max.y, 2, 1e-4f);
  EXPECT_NEAR(b.max.z, 1, 1e-4f);

  auto* capsule = node->AddComponent<CapsuleCollider>();
  capsule->direction = CapsuleCollider::Direction::X;
  capsule->radius = 0.5f;
  capsule->height = 3;
  const WorldShape s = capsule->GetWorldShape();
  EXPECT_FLOAT_EQ(s.radius, 1);
  EXPECT_NEAR(glm::distance(s.a, s.b), 2 * (3 - 1), 1e-4f) << "6 tip to tip, less both caps";
  EXPECT_NEAR(std::abs(s.a.z - s.b.z), 4, 1e-4f) << "local x turned onto world z";

  auto* sphere = node->AddComponent<SphereCollider>();
  // With the parent's 2 the world scale is 2, 6, 2; a sphere stays a sphere, so the default radius
  // of 0.5 grows to 3.
  node->SetLocalScale({1, 3, 1});
  EXPECT_FLOAT_EQ(sphere->GetWorldShape().radius, 0.5f * 6) << "the largest axis scales it";
}

}  // namespace
