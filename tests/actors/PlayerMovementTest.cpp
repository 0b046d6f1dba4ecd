/*
 * Drives the joystick with a simulated finger and checks how the player walks, turns, stops, rides
 * and is held back by obstacles. Each drag leaves the finger down, so the walk goes on through
 * later steps until the release. The fixture's tests start from a save with the side floors
 * bought, while the tray test at the end builds its own scenes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/MainScene.h"

namespace {

using game::ConfigEnum;
using game::RoleAnimStatus;

constexpr glm::vec2 Touch{300.0f, 800.0f};  // on the touch area, away from the joystick
constexpr float Frame = test::TestWorld::Frame;

// The walks cross the west and east floors, which a fresh game keeps locked.
struct PlayerMovementTest : ::testing::Test {
  // Declared first because the two references below are taken from the loaded scene as the members
  // are initialised in order.
  test::MainScene scene{test::SaveWithBought({"A1", "A2", "A3"})};
  game::PlayerManager& player = scene.Player();
  platform::Node& node = player.GetNode();

  [[nodiscard]] int Status() const { return player.anim->GetInteger("Status"); }
  // Presses and drags by `by` pixels; the finger stays down.
  void Drag(glm::vec2 by) {
    scene.t.PointerDown(Touch.x, Touch.y);
    // Press and move both come before the one step, so the walk has already begun when this
    // returns.
    scene.t.PointerMove(Touch.x + by.x, Touch.y + by.y);
    scene.t.Step();
  }
  void Release() {
    // The finger lifts at the press point, however far the drag had taken it.
    scene.t.PointerUp(Touch.x, Touch.y);
    scene.t.Step();
  }
  // Runs `seconds` of real time in frames of 1/`framesPerSecond` s (phones differ).
  void RunAt(double seconds, int framesPerSecond) {
    // Rounded so that floating-point error cannot drop a frame: 0.5 s at 30 frames a second is 15
    // steps. The world is stepped directly to choose the frame length, which is real time;
    // timeScale then stretches it.
    const int frames = static_cast<int>(std::lround(seconds * framesPerSecond));
    for (int i = 0; i < frames; ++i) scene.t.world.Step(1.0f / static_cast<float>(framesPerSecond));
  }
};

TEST_F(PlayerMovementTest, TheKnobAtItsCentreRunsInPlace) {
  scene.t.PointerDown(Touch.x, Touch.y);
  scene.t.PointerMove(Touch.x + 40, Touch.y);  // past the drag threshold...
  scene.t.PointerMove(Touch.x, Touch.y);       // ...and back to the centre
  scene.t.Step();
  const glm::vec3 start = node.Position();
  scene.t.Step(0.5);
  // Coming back to the centre does not end the drag; only lifting the finger does.
  EXPECT_EQ(scene.Knob().downType, ConfigEnum::Move);
  EXPECT_EQ(Status(), static_cast<int>(RoleAnimStatus::NormalRun)) << "the run pose plays";
  EXPECT_EQ(node.Position(), start) << "but the player does not move";
}

TEST_F(PlayerMovementTest, WalksTheKnobsWayAtItsSpeedWhateverHowFar) {
  struct Case {
    const char* name;
    glm::vec2 drag;  // pixels
    float yaw;       // degrees the player ends facing
    int framesPerSecond = 60;
    float timeScale = 1.0f;
  };
  const Case cases[] = {
      {"a short push up walks north", {0, 20}, 0.0f},
      {"a long push up walks north as fast", {0, 500}, 0.0f},
      {"right turns east", {90, 0}, 90.0f},
      {"down-left turns south-west", {-60, -60}, -135.0f},
      {"a phone drawing 30 frames a second walks as fast", {0, 100}, 0.0f, 30},
      {"a screen drawing 120 frames a second walks as fast", {90, 0}, 90.0f, 120},
      {"double time walks twice as far in a real second", {0, 100}, 0.0f, 60, 2.0f},
  };
  for (const Case& c : cases) {
    // The cases share one scene, so each starts again from the same open spot, facing north.
    node.SetPosition({0, 0, -3});
    node.SetEulerAngles({0, 0, 0});
    scene.t.world.GetTime().timeScale = c.timeScale;
    Drag(c.drag);
    RunAt(1.0 / c.timeScale, c.framesPerSecond);  // a second of game time to turn
    const glm::vec3 forward = node.Forward();
    // Yaw is measured from +z (north) towards +x (east), so a drag of (-60, -60) gives atan2(-60,
    // -60) = -135 degrees.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), c.yaw, 1.0f) << c.name;
    const glm::vec3 before = node.Position();
    RunAt(0.5, c.framesPerSecond);
    // Half a real second covers 0.5 * timeScale seconds of game time, so at double time the player
    // must cover a full second's distance. Measuring starts after the turn, so the path is
    // straight.
    EXPECT_NEAR(glm::length(node.Position() - before), player.moveSpeed * 0.5f * c.timeScale, 0.05f)
        << c.name;
    // The finger must be up and time plain again before the next case presses.
    Release();
    scene.t.world.GetTime().timeScale = 1.0f;
  }
}

TEST_F(PlayerMovementTest, AReleaseStopsOnceWithTheBodyStill) {
  Drag({0, 100});
  scene.t.Step(0.3);
  // Set by hand, so that the zero expected below can only come from the release clearing it.
  player.rigid->velocity = {1, 0, 2};  // something pushed the body
  Release();
  EXPECT_EQ(scene.Knob().downType, ConfigEnum::Default);
  EXPECT_EQ(player.rigid->velocity, glm::vec3(0.0f));
  EXPECT_EQ(Status(), static_cast<int>(RoleAnimStatus::NormalIdle));
  const glm::vec3 stopped = node.Position();
  scene.t.Step(0.5);
  EXPECT_EQ(node.Position(), stopped) << "nothing moves until the next drag";

  // Only the count is written and no goods are put on the tray; the carrying poses follow from the
  // number.
  player.trayCoffeeNum = 1;  // a single item is carrying already
  Drag({0, 100});
  EXPECT_EQ(Status(), static_cast<int>(RoleAnimStatus::ServeRun)) << "carrying, on foot";
  Release();
  EXPECT_EQ(Status(), static_cast<int>(RoleAnimStatus::ServeIdle));
}

TEST_F(PlayerMovementTest, TheBalanceCarBoughtWhileCarryingRidesAtNine) {
  player.trayCoffeeNum = 3;
  Drag({0, 100});
  // Bought with the finger still down, so the new speed has to reach a walk already under way.
  player.UnlockBalanceCar();
  EXPECT_EQ(scene.Node("Player/Model").LocalPosition(), glm::vec3(0, 0.42f, 0));
  EXPECT_TRUE(scene.Node("Player/Model/BalanceCar").ActiveSelf());
  // The car lifts the model, a child node, and not the player's own node whose travel is measured
  // here. At speed 9 half a second covers 4.5 units, which ends short of the coffee counter.
  const glm::vec3 before = node.Position();
  scene.t.Step(0.5);
  EXPECT_NEAR(node.Position().z - before.z, 9.0f * 0.5f, 1e-3f) << "speed 9 from the next step";
  EXPECT_EQ(Status(), static_cast<int>(RoleAnimStatus::ServeIdle)) << "riding shows the idle pose";
  // The finger is still down, so this shows that emptying the tray changes the riding pose without
  // a new drag.
  player.trayCoffeeNum = 0;
  scene.t.Step();
  EXPECT_EQ(Status(), static_cast<int>(RoleAnimStatus::NormalIdle));
}

TEST_F(PlayerMovementTest, WallsAndFurnitureStopTheWalk) {
  struct Case {
    const char* name;
    glm::vec3 start;
    glm::vec2 drag;
    int axis;     // 0: x, 2: z
    float limit;  // the player's centre never passes this
    bool above;   // the limit is a maximum (true) or a minimum
  };
  // Each limit is the obstacle's centre line moved by its half thickness and then by 0.4 for the
  // player's body. The table gives 1.5 - 0.5 - 0.4 = 0.6, the west wall -12 + 0.15 + 0.4 = -11.45.
  const Case cases[] = {
      {"the coffee counter's front", {0, 0, -3}, {0, 100}, 2, 8.8f - 0.6f - 0.4f, true},
      {"shop 1's west wall", {-6, 0, 0}, {-100, 0}, 0, -12.0f + 0.15f + 0.4f, false},
      {"a table", {3.5f, 0, -2}, {0, 100}, 2, 1.5f - 0.5f - 0.4f, true},
      {"the low south wall", {-6, 0, -8}, {0, -100}, 2, -10.0f + 0.15f + 0.4f, false},
  };
  for (const Case& c : cases) {
    node.SetPosition(c.start);
    node.SetEulerAngles({0, 0, 0});
    Drag(c.drag);
    // Long enough to arrive and keep pushing: the longest way, from z = -3 to the counter at 7.8,
    // is 10.8 units.
    scene.t.Step(4.0);
    const float at = node.Position()[c.axis];
    // The one-sided check, with 0.001 of slack, catches a player pressed into the obstacle; the
    // looser check after it catches one who stops too early.
    if (c.above)
      EXPECT_LE(at, c.limit + 1e-3f) << c.name;
    else
      EXPECT_GE(at, c.limit - 1e-3f) << c.name;
    EXPECT_NEAR(at, c.limit, 0.05f) << c.name << ": it walks right up to it";
    Release();
  }
}

TEST(PlayerTrayTest, TheTrayGrowsWithItsLevel) {
  struct Case {
    int level;
    float factor;
    int columns;
  };
  for (const Case c : {Case{1, 1.0f, 2}, Case{2, 1.5f, 4}, Case{3, 3.0f, 6}}) {
    // Each level gets a scene of its own, so its factor is measured from the tray as loaded and
    // not from one that has already grown.
    test::MainScene fresh;
    game::PlayerManager& p = fresh.Player();
    platform::Node& tray = *p.trayModel;
    // World positions before the upgrade, for every child and not only those the level uses as
    // columns.
    std::vector<glm::vec3> columnsAt;
    for (std::size_t i = 0; i < tray.ChildCount(); ++i)
      columnsAt.push_back(tray.Child(i)->Position());
    const glm::vec3 scale = tray.LocalScale();
    game::UpgradeDetails upgrade;
    upgrade.curLevel = c.level;
    p.InitTrayData(upgrade);
    EXPECT_EQ(tray.LocalScale(), scale * c.factor) << "level " << c.level;
    EXPECT_EQ(p.trayMaxColumns, c.columns) << "level " << c.level;
    ASSERT_EQ(p.trayQueue.size(), static_cast<std::size_t>(c.columns)) << "level " << c.level;
    for (int i = 0; i < c.columns; ++i)
      EXPECT_EQ(p.trayQueue[i].Get(), tray.Child(i)) << "level " << c.level << ": in child order";
    for (std::size_t i = 0; i < tray.ChildCount(); ++i) {
      const glm::vec3 moved = tray.Child(i)->Position() - columnsAt[i];
      EXPECT_NEAR(std::hypot(moved.x, moved.z), 0.0f, 1e-4f)
          << "level " << c.level << ": column " << i << " keeps its place on the floor plan";
      EXPECT_NEAR(tray.Child(i)->WorldScale().x, 1.0f, 1e-5f) << "and its world size";
      // Only the height above the tray's origin grows with the factor: a column 0.1 above it would
      // stand 0.3 above at level 3. Its x, z and world scale stay as they were, so the goods on it
      // are not stretched.
      EXPECT_NEAR(tray.Child(i)->Position().y - tray.Position().y,
                  (columnsAt[i].y - tray.Position().y) * c.factor, 1e-5f)
          << "level " << c.level << ": column " << i << " rides on the thicker tray";
    }
  }
}

}  // namespace
