#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "actors/MainScene.h"
#include "actors/PlayerManager.h"
#include "autoplay/Autopilot.h"

namespace {

// The bot plays the real level through the joystick: over a minute it must walk a good way
// round the shop, stay inside it and never pass through the walls.
TEST(AutopilotTest, WalksRoundTheShopThroughTheJoystick) {
  test::MainScene scene;
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  autoplay::Autopilot bot(7);
  const glm::vec3 start = scene.Player().GetNode().Position();
  float travelled = 0.0f;
  glm::vec3 last = start;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    bot.Feed(scene.t.world);
    scene.t.world.Step(test::TestWorld::Frame);
    const glm::vec3 now = scene.Player().GetNode().Position();
    travelled += glm::length(now - last);
    last = now;
    ASSERT_LT(std::abs(now.x), 12.5f) << "outside shop 1's walls at frame " << frame;
    ASSERT_LT(std::abs(now.z), 10.5f) << "outside shop 1's walls at frame " << frame;
  }
  EXPECT_GT(travelled, 60.0f) << "the bot should keep walking";
}

}  // namespace
