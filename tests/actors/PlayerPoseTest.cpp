/*
 * Walks the player for sixty frames in the real level and follows the local positions of the
 * figure's body, left leg and head. Before the drag and after the release they are compared with
 * the rest pose, and in between the body must bob and the leg swing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/MainScene.h"

namespace {

constexpr glm::vec2 Touch{300.0f, 800.0f};  // on the touch area, away from the joystick

// The player's figure in the real level moves its body while walking and stands still after.
TEST(PlayerPoseTest, WalkingBobsTheFigureAndStoppingStandsItStill) {
  test::MainScene scene;
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  platform::Node& body = scene.Node("Player/Model/Body");
  platform::Node& legL = scene.Node("Player/Model/LegL");
  platform::Node& head = scene.Node("Player/Model/Head");
  // Taken before any walking. Later checks ask for exact equality with these, so a pose left
  // slightly off its rest fails.
  const glm::vec3 bodyRest = body.LocalPosition(), legRest = legL.LocalPosition();
  const float neck = head.LocalPosition().y - bodyRest.y;
  scene.t.Step(0.5);
  EXPECT_EQ(body.LocalPosition(), bodyRest) << "standing: no motion";

  scene.t.PointerDown(Touch.x, Touch.y);
  scene.t.PointerMove(Touch.x, Touch.y + 200);
  // Both bounds start at the rest height, so the bob's range includes it; the leg's travel is its
  // largest distance from rest, forward or back.
  float low = bodyRest.y, high = bodyRest.y, legTravel = 0;
  for (int frame = 0; frame < 60; ++frame) {
    scene.t.Step();
    low = std::min(low, body.LocalPosition().y);
    high = std::max(high, body.LocalPosition().y);
    legTravel = std::max(legTravel, std::abs(legL.LocalPosition().z - legRest.z));
    EXPECT_NEAR(head.LocalPosition().y - body.LocalPosition().y, neck, 1e-5f)
        << "the head stays on";
  }
  EXPECT_GT(high - low, 0.04f) << "the body bobs as the player walks";
  EXPECT_GT(legTravel, 0.08f) << "the legs swing";

  scene.t.PointerUp(Touch.x, Touch.y);
  scene.t.Step(0.5);
  EXPECT_EQ(body.LocalPosition(), bodyRest);
  EXPECT_EQ(legL.LocalPosition(), legRest);
}

}  // namespace
