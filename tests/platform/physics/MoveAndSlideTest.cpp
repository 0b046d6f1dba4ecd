/*
 * Moves a sphere against box walls and checks where it ends: sliding, stopping in corners, not
 * tunnelling, and being pushed out of an overlap. The query takes a start and a delta and returns
 * the new place without moving a node, so the tests carry the position themselves.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

constexpr int Wall = 9;

class MoveAndSlideTest : public ::testing::Test {
 protected:
  MoveAndSlideTest() : physics(*t.world.AddSystem<Physics>(t.world)) {}

  BoxCollider* WallAt(const glm::vec3& at, const glm::vec3& size, int layer = Wall) {
    Node* n = t.Node("Wall");
    n->SetPosition(at);
    n->SetLayer(layer);
    auto* box = n->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }

  glm::vec3 Walk(glm::vec3 from, const glm::vec3& delta, int steps, const Node* ignore = nullptr) {
    // Each result is the next start, as with a character moved once per frame.
    for (int i = 0; i < steps; ++i)
      from = physics.MoveAndSlide(from, Radius, delta, LayerMask::Of(Wall), ignore);
    return from;
  }

  static constexpr float Radius = 0.5f;
  // Must stay declared before the physics reference, which is initialised from this world.
  test::TestWorld t;
  Physics& physics;
};

TEST_F(MoveAndSlideTest, SlidesAlongAWallItWalksInto) {
  WallAt({2, 0, 0}, {1, 2, 20});  // its face at x = 1.5
  // Unhindered, 40 steps of 0.15 reach 6 on both axes; x stops at 1.5 - 0.5 = 1.
  const glm::vec3 end = Walk({0, 0, 0}, {0.15f, 0, 0.15f}, 40);
  EXPECT_NEAR(end.x, 1.0f, 1e-3f) << "pressed against the face, radius away";
  EXPECT_NEAR(end.z, 6.0f, 1e-3f) << "the along-wall part of the walk is kept";
  EXPECT_FLOAT_EQ(end.y, 0.0f);
}

TEST_F(MoveAndSlideTest, NeverPassesThroughAThinWallHoweverFast) {
  WallAt({0, 0, 3}, {10, 2, 0.05f});
  for (float speed : {0.1f, 1.0f, 7.0f, 50.0f}) {
    const glm::vec3 end =
        physics.MoveAndSlide({0, 0, 0}, Radius, {0, 0, speed}, LayerMask::Of(Wall));
    EXPECT_LE(end.z, 3 - 0.025f - Radius + 1e-3f) << speed;
  }
}

TEST_F(MoveAndSlideTest, StopsInACornerAndLeavesOtherLayersTriggersAndItselfAlone) {
  WallAt({2, 0, 0}, {1, 2, 10});
  WallAt({0, 0, 2}, {10, 2, 1});
  WallAt({0, 0, 1}, {1, 2, 1}, 0);  // another layer
  WallAt({-1, 0, 0}, {1, 2, 1})->isTrigger = true;
  Node* self = t.Node("Player");
  self->SetLayer(Wall);
  // This sphere is on the wall layer right where the walk starts, so without the ignored node the
  // walk would collide with its own collider.
  self->AddComponent<SphereCollider>();

  const glm::vec3 corner = Walk({0, 0, 0}, {0.2f, 0, 0.2f}, 30, self);
  EXPECT_NEAR(corner.x, 1.0f, 1e-3f);
  EXPECT_NEAR(corner.z, 1.0f, 1e-3f);
  const glm::vec3 back = Walk({0, 0, 0}, {-0.1f, 0, 0}, 10, self);
  EXPECT_NEAR(back.x, -1.0f, 1e-4f) << "straight through the trigger";
}

TEST_F(MoveAndSlideTest, AStartInsideAWallIsPushedOut) {
  WallAt({0, 0, 0}, {2, 2, 2});
  // The delta is zero, so only the overlap moves the sphere: out through the nearest face at x =
  // 1, plus the radius, to 1.5.
  const glm::vec3 end = physics.MoveAndSlide({0.8f, 0, 0}, Radius, {}, LayerMask::Of(Wall));
  EXPECT_NEAR(end.x, 1.5f, 1e-3f);
}

}  // namespace
