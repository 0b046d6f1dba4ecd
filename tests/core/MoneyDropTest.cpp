/*
 * Checks where money lands around a customer and the shape of the arc used for balls. The landing
 * tests place box colliders in a world with physics, take many spots and check limits for each one
 * as well as the spread of them all. The arc test needs no world and compares the helper's two
 * forms with the general path function.
 */
#include <gtest/gtest.h>

#include "core/BaseUtils.h"
#include "core/Utils.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

using game::BaseUtils;

class MoneyDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.world.AddSystem<platform::Physics>(t.world);
    obstacleLayer = t.world.Files().LayerNumber("Obstacle");
    ASSERT_GE(obstacleLayer, 0) << "the level's layer table names Obstacle";
    customer = t.Node("Customer");
    customer->SetLocalPosition({0, 0.5f, 0});
  }
  // The box reaches half its size to each side of center: {2, 0.5, 0} with size {4, 1, 8} covers x
  // from 0 to 4 and z from -4 to 4.
  void Block(glm::vec3 center, glm::vec3 size) {
    platform::Node* wall = t.Node("Block");
    wall->SetLayer(obstacleLayer);
    wall->SetLocalPosition(center);
    wall->AddComponent<platform::BoxCollider>()->size = size;
  }
  test::TestWorld t;
  int obstacleLayer = -1;
  platform::Node* customer = nullptr;
};

TEST_F(MoneyDropTest, LandsInsideTheSquareAndOffTheFurniture) {
  Block({2, 0.5f, 0}, {4, 1, 8});           // a counter covering the east half
  // Covers x from -3 to -1 and z from 2.5 to 3.5, the limits tested in the loop. Its top is at
  // 0.2, below the customer's 0.5.
  Block({-2, 0.1f, 3}, {2, 0.2f, 1});       // a low step near the north edge
  platform::Node* floor = t.Node("Floor");  // solid, but not on the obstacle layer
  // The floor lies under the whole square. If it counted as an obstacle, no spot would be free and
  // the result would fall back to x = 0, which fails the check for x below 0.
  floor->SetLocalPosition({0, -0.05f, 0});
  floor->AddComponent<platform::BoxCollider>()->size = {20, 0.1f, 20};
  glm::vec2 low(0.0f), high(0.0f);
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 spot = BaseUtils::GetMoneyDownPos(*customer, 3.5f);
    EXPECT_LE(std::abs(spot.x), 3.5f);
    EXPECT_LE(std::abs(spot.z), 3.5f);
    EXPECT_FLOAT_EQ(spot.y, 0.75f) << "0.25 above the customer, not the floor";
    EXPECT_LT(spot.x, 0.0f) << "never under the counter";
    EXPECT_FALSE(spot.x > -3.0f && spot.x < -1.0f && spot.z > 2.5f && spot.z < 3.5f)
        << "never on the low step: the ray reaches below the lowest furniture";
    // low and high gather the corners of the area reached, with world z held in their y. high.x is
    // not checked below, since the counter covers the east half.
    low = glm::min(low, glm::vec2(spot.x, spot.z));
    high = glm::max(high, glm::vec2(spot.x, spot.z));
  }
  EXPECT_LT(low.x, -3.0f) << "the coins spread over the whole free part of the square";
  EXPECT_LT(low.y, -3.0f) << "the coins spread over the whole free part of the square";
  EXPECT_GT(high.y, 3.0f) << "the coins spread over the whole free part of the square";
}

TEST_F(MoneyDropTest, EndsWhenEveryShotIsCovered) {
  // Reaches 10 to each side, well past the 3.5 of the square, so no try can succeed and the search
  // has to end by itself.
  Block({0, 0.5f, 0}, {20, 1, 20});
  const glm::vec3 spot = BaseUtils::GetMoneyDownPos(*customer, 3.5f);
  EXPECT_EQ(spot, glm::vec3(0, 0.75f, 0)) << "falls back to the customer's own spot";
}

TEST(BallPathTest, IsTheTwentyPointArc) {
  const glm::vec3 a(1, 0, 1), b(-3, 1, 4);
  EXPECT_EQ(BaseUtils::CreateBallPath(a, b, 2.0f), game::Utils::CreatePath(a, b, 2.0f, 20));
  BaseUtils::BallPath inPlace;
  BaseUtils::CreateBallPath(a, b, 2.0f, inPlace);
  EXPECT_EQ(std::vector<glm::vec3>(inPlace.begin(), inPlace.end()),
            BaseUtils::CreateBallPath(a, b, 2.0f))
      << "the arc written in place is the same arc";
}

}  // namespace
