/*
 * Checks the level as it loads: the references and nodes the managers need, the spots the walking
 * grid blocks, and a recorded drag that replays into the expected walk. The replay test records in
 * one scene, passes the tape through its text form and plays it into a second scene. The first
 * scene is gone before the second is made, as the managers are single instances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/MainScene.h"
#include "platform/input/InputTape.h"
#include "platform/nav/NavGrid.h"
#include "platform/scene/FrameRunner.h"
#include "platform/ui/RectTransform.h"

namespace {

TEST(MainSceneTest, TheLevelLoadsWithThePiecesTheGameNeeds) {
  test::MainScene scene;
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  game::GameManager& manager = scene.Manager();
  EXPECT_TRUE(manager.playerCamera && manager.staffCamera && manager.coffeeCamera);
  EXPECT_EQ(manager.coffeeCameraOffset.Get(), manager.coffeeCamera.Get());
  ASSERT_TRUE(manager.waiterCamera);
  EXPECT_FALSE(manager.waiterCamera->ActiveSelf()) << "the hire reveal's camera waits";
  ASSERT_TRUE(manager.moneyContent);
  EXPECT_EQ(manager.moneyContent->Position(), glm::vec3(0.0f)) << "money lies under the origin";

  game::PlayerManager& player = scene.Player();
  EXPECT_TRUE(player.GetNode().HasTag("Player"));
  EXPECT_TRUE(player.touch && player.rigid && player.anim && player.canvas && player.mainCamera &&
              player.moneyContent);
  ASSERT_TRUE(player.trayModel);
  EXPECT_GE(player.trayModel->ChildCount(), 6u) << "columns for the tray's third level";
  EXPECT_FALSE(player.trayModel->ActiveSelf()) << "an empty tray is hidden";
  // Two of the tray's six or more children serve as columns at the start; higher levels bring in
  // the rest.
  EXPECT_EQ(player.trayQueue.size(), 2u);
  EXPECT_FALSE(scene.Node("Player/Model/BalanceCar").ActiveSelf());

  // Screen y grows upward from the bottom edge, so the area spans 0 to 1920 * 2 / 3 = 1280, and a
  // touch at y = 800 falls inside it.
  const platform::Rect area =
      scene.Node("Canvas/Joystick").GetComponent<platform::RectTransform>()->ScreenRect();
  EXPECT_NEAR(area.min.y, 0.0f, 0.5f);
  EXPECT_NEAR(area.Max().y, 1920.0f * 2.0f / 3.0f, 1.0f) << "the lower two thirds of the screen";
  EXPECT_NEAR(area.size.x, 1080.0f, 0.5f);
}

// Once the terrace is bought (which opens shop 2) the grid covers both shops and the pavement,
// around the furniture and inside the fences.
TEST(MainSceneTest, TheGridCoversBothShopsAndTheStreetAroundTheFurniture) {
  test::MainScene scene(test::SaveWithBought({"A4"}));
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  platform::NavGrid& grid = *scene.Manager().navGrid;
  struct Spot {
    const char* name;
    glm::vec2 at;  // x, z
    bool blocked;
  };
  // Shop 2 repeats shop 1's layout 32 units further along x: the entrances are at (0, -10) and
  // (32, -10), the coffee counters at (0, 8.8) and (32, 8.8). Free and blocked spots are mixed, so
  // a grid that blocks everything or nothing fails.
  const Spot spots[] = {
      {"the player's start", {0, -3}, false},
      {"shop 1's entrance", {0, -10}, false},
      {"the pavement", {10, -12}, false},
      {"the terrace", {14.5f, 0}, false},
      {"shop 2's middle", {32, 0}, false},
      {"shop 2's entrance", {32, -10}, false},
      {"shop 1's north wall", {0, 10}, true},
      {"the coffee counter", {0, 8.8f}, true},
      {"table T1", {3.5f, 1.5f}, true},
      {"shop 2's coffee counter", {32, 8.8f}, true},
      {"the fence by the road", {10, -13.45f}, true},
  };
  for (const Spot& s : spots) EXPECT_EQ(grid.Cells().BlockedAt(s.at), s.blocked) << s.name;
  std::vector<glm::vec2> path;
  ASSERT_TRUE(grid.FindPath({0, 0, -3}, {32, 0, 0}, path));
  ASSERT_FALSE(path.empty());
  // Path points hold x and z only, so the goal {32, 0, 0} is compared as (32, 0). The last point
  // may miss it by half a unit.
  EXPECT_NEAR(glm::length(path.back() - glm::vec2(32, 0)), 0.0f, 0.5f)
      << "shop 2 is reached from shop 1 on foot";
}

// A finger pressing the touch area, pushing up and holding for three seconds.
platform::InputTape RecordDrag() {
  test::MainScene scene;
  platform::InputTape tape;
  platform::FrameRunner runner(scene.t.world);
  runner.Record(&tape);
  scene.t.PointerDown(300, 800);
  runner.Step();
  // The finger rises from 800 to 900 in ten moves, one a frame, so the tape holds a drag that
  // grows over several frames and not a single jump.
  for (int i = 1; i <= 10; ++i) {
    scene.t.PointerMove(300, 800 + 10.0f * i);
    runner.Step();
  }
  for (int i = 0; i < 180; ++i) runner.Step();
  scene.t.PointerUp(300, 900);
  runner.Step();
  return tape;
}

TEST(MainSceneTest, AReplayedDragWalksThePlayerUpToTheCoffeeCounter) {
  const platform::InputTape recorded = RecordDrag();
  platform::InputTape tape;
  std::string error;
  ASSERT_TRUE(tape.FromText(recorded.ToText(), error)) << error;

  test::MainScene scene;
  platform::FrameRunner runner(scene.t.world);
  runner.Replay(&tape);
  // The tape covers 1 + 10 + 180 + 1 = 192 frames, which leaves 48 after the release for it to be
  // handled.
  for (int i = 0; i < 240; ++i) runner.Step();
  const glm::vec3 at = scene.Player().GetNode().Position();
  EXPECT_NEAR(at.x, 0.0f, 1e-3f) << "straight up, no turn";
  // The counter's centre line less its half depth and the 0.4 the player's body takes up: 7.8.
  EXPECT_NEAR(at.z, 8.8f - 0.6f - 0.4f, 0.05f) << "stopped by the counter's front, not through it";
  EXPECT_EQ(scene.Knob().downType, game::ConfigEnum::Default) << "the release was handled";

  const std::string report = scene.t.world.GetReport().ToJson();
  // The search text stops after 7.8 so that more decimals may follow, while x and y must print as
  // plain 0.
  EXPECT_NE(report.find("\"Player\":{\"position\":[0,0,7.8"), std::string::npos) << report;
}

}  // namespace
