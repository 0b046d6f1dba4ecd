/*
 * Drives walking agents over a small scanned floor and checks arrival, replanning, stopping,
 * warping and facing. Walls and walkers are placed in a test world, a destination is set, and the
 * world is stepped while the walker's position is recorded in a trail. The trail and the planned
 * points are then compared with the grid's blocked cells and with lengths worked out from the
 * wall's shape. Walls made before the first step are in the grid, while one added later counts
 * only after a new scan.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PathCheck.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "support/TestWorld.h"

namespace {

using glm::vec3;
using platform::NavAgent;
using platform::NavGrid;
using platform::Node;

constexpr int Obstacle = 9;

// A 20 x 20 floor around the origin with walkers on it; walls are box colliders on the
// obstacle layer, as the level has them.
class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.world.AddSystem<platform::NavSystem>();
    grid = t.Node("GameManager")->AddComponent<NavGrid>();
    grid->size = glm::vec2(20.0f);
    grid->cellSize = 0.25f;
    grid->agentRadius = 0.3f;
    // The mask has one bit per layer, so layer 9 is 1 << 9 = 512; a wall made with another layer
    // number is left out of the grid.
    grid->obstacleLayers = 1 << Obstacle;
  }

  Node* Wall(vec3 centre, vec3 size, int layer = Obstacle) {
    Node* n = t.Node("Wall");
    n->SetLayer(layer);
    n->SetPosition(centre);
    n->AddComponent<platform::BoxCollider>()->size = size;
    return n;
  }

  NavAgent* Walker(vec3 at) {
    Node* n = t.Node("Walker");
    n->SetPosition(at);
    return n->AddComponent<NavAgent>();
  }

  // Steps until the agent reports arrival, recording where it stood each frame.
  bool WalkToEnd(NavAgent* a, double maxSeconds) {
    // The pending check keeps the walk from ending before the path to a new destination is made.
    // Positions are only appended, so a second walk in the same test continues the same trail.
    return t.StepUntil(
        [&] {
          const vec3 p = a->GetNode().Position();
          trail.emplace_back(p.x, p.z);
          return !a->PathPending() && a->ReachedEndOfPath();
        },
        maxSeconds);
  }

  test::TestWorld t;
  NavGrid* grid = nullptr;
  std::vector<glm::vec2> trail;
};

// Sets a destination from inside the per-frame calls, as game code does.
class Orders final : public platform::Component {
 public:
  std::function<void()> once;

 protected:
  void OnUpdate() override {
    // The function is taken out of the field before it is called, so it runs in a single update,
    // and it may set a new order without destroying itself while running.
    if (once) std::exchange(once, nullptr)();
  }
};

TEST_F(NavAgentTest, ArrivalIsReportedOnlyForTheLatestDestination) {
  NavAgent* a = Walker({-5, 0, 0});
  t.Step();
  a->SetDestination({-3, 0, 0});
  EXPECT_TRUE(a->PathPending());
  ASSERT_TRUE(WalkToEnd(a, 5));
  EXPECT_NEAR(a->GetNode().Position().x, -3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(a->RemainingDistance(), 0.0f);
  t.Step();
  EXPECT_EQ(a->Velocity(), vec3(0.0f)) << "no speed left after the frame it arrived";
  EXPECT_TRUE(a->ReachedEndOfPath());

  a->SetDestination({5, 0, 0});
  EXPECT_FALSE(a->ReachedEndOfPath()) << "the old arrival must not count for the new destination";
  EXPECT_TRUE(a->PathPending());
  t.Step();
  EXPECT_FALSE(a->PathPending());
  EXPECT_TRUE(a->HasPath());
  EXPECT_FALSE(a->ReachedEndOfPath());
  // From -3 to 5 is 8 units; the tolerance leaves room for the part already walked in this frame.
  EXPECT_NEAR(a->RemainingDistance(), 8.0f, 0.1f);
  EXPECT_GT(glm::length(a->Velocity()), 0.0f);
  EXPECT_LE(glm::length(a->Velocity()), a->speed + 1e-3f);

  // Turned back halfway: passing the first destination again reports nothing.
  t.Step(1.0);
  a->SetDestination({-3, 0, 0});
  ASSERT_TRUE(WalkToEnd(a, 10));
  EXPECT_NEAR(a->GetNode().Position().x, -3.0f, 1e-3f);
  EXPECT_EQ(a->Destination(), vec3(-3, 0, 0));
}

TEST_F(NavAgentTest, PathIsMadeInTheFrameTheDestinationIsSet) {
  NavAgent* a = Walker({0, 0, 0});
  auto* orders = a->GetNode().AddComponent<Orders>();
  t.Step();
  // The order is given during a component update, so the node can move in this same frame only if
  // planning and walking come after that update.
  orders->once = [&] { a->SetDestination({4, 0, 0}); };
  t.Step();
  EXPECT_FALSE(a->PathPending());
  EXPECT_TRUE(a->HasPath());
  EXPECT_GT(a->GetNode().Position().x, 0.0f) << "it set off in the same frame";
}

TEST_F(NavAgentTest, StopHoldsTheAgentAndResumeWalksOn) {
  NavAgent* a = Walker({-5, 0, 0});
  a->SetDestination({5, 0, 0});
  t.Step(0.5);
  a->isStopped = true;
  // One step lets the stop take effect before the position to hold is noted.
  t.Step();
  const vec3 held = a->GetNode().Position();
  t.Step(1.0);
  EXPECT_EQ(a->GetNode().Position(), held);
  EXPECT_EQ(a->Velocity(), vec3(0.0f));
  EXPECT_FALSE(a->ReachedEndOfPath());
  a->isStopped = false;
  ASSERT_TRUE(WalkToEnd(a, 10));
  EXPECT_NEAR(a->GetNode().Position().x, 5.0f, 1e-3f);
}

TEST_F(NavAgentTest, WalksRoundAWallWithoutEnteringBlockedCells) {
  // The floor also ends at z = 10, so there is no way round the north end.
  Wall({0, 1, 2}, {1, 2, 16});  // x -0.5..0.5, z -6..10: go round its south end
  NavAgent* a = Walker({-4, 0, 4});
  a->SetDestination({4, 0, 4});
  ASSERT_TRUE(WalkToEnd(a, 20));
  EXPECT_NEAR(a->GetNode().Position().x, 4.0f, 1e-3f);
  EXPECT_LT(test::PathLength(trail), 30.0f);
  // The walker has to cross x = 0 south of z = -6, so each half is at least the distance from (-4,
  // 4) to (0, -6), about 10.77, and the whole is above 21.5.
  EXPECT_GT(test::PathLength(trail), 2 * std::hypot(4.0f, 10.0f)) << "it went through the wall";
  EXPECT_EQ(test::BlockedPosition(grid->Cells(), trail), "");
  EXPECT_EQ(test::BlockedCrossing(grid->Cells(), a->PathPoints()), "");
  EXPECT_GT(a->PathPoints().size(), 4u) << "the corners are rounded into chords";
}

TEST_F(NavAgentTest, GoalInsideAnObstacleEndsAtItsNearestSideAndCountsAsArrived) {
  Wall({3, 1, 0}, {2, 2, 2});  // x 2..4: grown to 1.7..4.3
  NavAgent* a = Walker({-3, 0, 0});
  a->SetDestination({2.5f, 0, 0});
  ASSERT_TRUE(WalkToEnd(a, 10));
  // Blocking works in whole cells, and the cell lines nearest to 1.7 are 1.5 and 1.75, so the
  // tolerance is slightly more than one 0.25 cell.
  EXPECT_NEAR(a->GetNode().Position().x, 1.7f, 0.26f);
  EXPECT_TRUE(a->HasPath());
}

TEST_F(NavAgentTest, RescanAfterAWallAppearsReplansAgentsOnTheWay) {
  NavAgent* a = Walker({-6, 0, 0});
  a->SetDestination({6, 0, 0});
  t.Step(0.5);
  Wall({0, 1, -2}, {1, 2, 20});  // x -0.5..0.5, z -12..8: blocks the straight way
  EXPECT_EQ(test::BlockedCrossing(grid->Cells(), a->PathPoints()), "") << "not scanned yet";
  grid->Scan();
  ASSERT_TRUE(WalkToEnd(a, 30));
  EXPECT_NEAR(a->GetNode().Position().x, 6.0f, 1e-3f);
  EXPECT_EQ(test::BlockedPosition(grid->Cells(), trail), "");
  // Round (0, 8) the full way is 2 * hypot(6, 8) = 20 units, but the trail starts only after the
  // first half second of walking, hence the lower limit. The straight way would be at most 12.
  EXPECT_GT(test::PathLength(trail), 16.0f) << "it went round the north end";
}

TEST_F(NavAgentTest, OnlySolidCollidersOnObstacleLayersBetweenStepAndHeadHeightBlock) {
  // Each of these four walls lies across the tested line and fails a different condition, so a
  // single one that blocked by mistake would make the first check false.
  Wall({0, 1, 0}, {1, 2, 20}, 0);      // another layer
  Wall({2, -0.1f, 0}, {1, 0.2f, 20});  // the floor's own slab
  Wall({-2, 3.0f, 0}, {1, 0.5f, 20});  // overhead
  Wall({4, 1, 0}, {1, 2, 20})->GetComponent<platform::BoxCollider>()->isTrigger = true;
  t.Step();
  EXPECT_TRUE(grid->Cells().SegmentClear({-9, 0}, {9, 0}));
  Wall({6, 1, 0}, {1, 2, 30});
  grid->Scan();
  EXPECT_FALSE(grid->Cells().SegmentClear({-9, 0}, {9, 0}));
}

TEST_F(NavAgentTest, MovementSwitchOffLeavesTheNodeToOthersAndOnReplansFromThere) {
  Wall({0, 1, 0}, {1, 2, 12});  // z -6..6
  NavAgent* a = Walker({-4, 0, 0});
  a->SetDestination({4, 0, 0});
  t.Step(0.3);
  a->updatePosition = false;
  a->GetNode().SetPosition({-4, 0, 8});  // carried elsewhere, as a seat tween does
  t.Step(0.5);
  EXPECT_EQ(a->GetNode().Position(), vec3(-4, 0, 8));
  EXPECT_EQ(a->Velocity(), vec3(0.0f));
  // The old path began near z = 0, but the node now stands at z = 8, beyond the wall's end at z =
  // 6, so the agent has to plan from its present place.
  a->updatePosition = true;
  trail.clear();
  ASSERT_TRUE(WalkToEnd(a, 20));
  EXPECT_NEAR(a->GetNode().Position().x, 4.0f, 1e-3f);
  EXPECT_EQ(test::BlockedPosition(grid->Cells(), trail), "");
}

TEST_F(NavAgentTest, StoppingDistanceWarpAndPausedTime) {
  NavAgent* a = Walker({-5, 0, 0});
  a->stoppingDistance = 1.0f;
  a->SetDestination({5, 0, 0});
  ASSERT_TRUE(WalkToEnd(a, 10));
  // The walk ends one stopping distance before the goal: 5 - 1 = 4.
  EXPECT_NEAR(a->GetNode().Position().x, 4.0f, 0.01f);

  a->SetDestination({-5, 0, 0});
  t.Step();
  a->Warp({5, 0, 5});
  t.Step();
  EXPECT_TRUE(a->HasPath());
  // From (5, 5) to (-5, 0) is about 11.18 units, less what is walked in the one frame of 1/60
  // second since the warp.
  EXPECT_NEAR(a->RemainingDistance(), std::hypot(10.0f, 5.0f) - a->speed / 60.0f, 0.2f)
      << "the path is made again from where it was put";

  // The agent still has a path and is not stopped, so only the zero time scale can hold it in
  // place.
  t.world.GetTime().timeScale = 0.0f;
  const vec3 frozen = a->GetNode().Position();
  t.Step(0.5);
  EXPECT_EQ(a->GetNode().Position(), frozen);
}

// On a straight stretch the agent faces where it walks again, however its node is turned
// meanwhile: by game code (a seat's look), by the parent it walks under, a lot or a little.
TEST_F(NavAgentTest, FacesItsWayAgainAfterItsNodeOrItsParentIsTurned) {
  Node* carrier = t.Node("Carrier");
  Node* n = t.Node("Walker", carrier);
  NavAgent* a = n->AddComponent<NavAgent>();
  n->SetPosition({-8, 0, 0});
  a->SetDestination({8, 0, 0});
  // A parent's turn carries the walker off its line: it walks from there, straight on.
  auto facingX = [&] {
    // Height is dropped so that only the heading counts. The result is 1 when facing the goal
    // exactly, and 0.9999 allows about 0.8 degrees. The walker must not stand on the goal, where
    // the direction would have no length.
    const vec3 way = a->Destination() - n->Position();
    return glm::dot(n->Forward(), glm::normalize(vec3(way.x, 0.0f, way.z)));
  };
  t.Step(1.0);
  ASSERT_GT(facingX(), 0.9999f) << "turned to the stretch it walks";
  struct Turn {
    const char* what;
    std::function<void()> turn;
  };
  // The turns run in order on the same walker, and the third undoes the second. The last angle,
  // 1.45 radians, is about 0.12 short of a quarter turn, which makes it the small correction among
  // larger ones.
  const Turn turns[] = {
      {"its node turned round", [&] { n->SetRotation(glm::angleAxis(3.0f, vec3(0, 1, 0))); }},
      {"its parent turned", [&] { carrier->SetRotation(glm::angleAxis(1.0f, vec3(0, 1, 0))); }},
      {"the parent turned back", [&] { carrier->SetRotation(glm::quat(1, 0, 0, 0)); }},
      {"its node turned a little", [&] { n->SetRotation(glm::angleAxis(1.45f, vec3(0, 1, 0))); }},
  };
  for (const Turn& turn : turns) {
    turn.turn();
    ASSERT_LT(facingX(), 0.9999f) << turn.what << ": the case should turn it off its way";
    t.Step(0.6);
    EXPECT_GT(facingX(), 0.9999f) << turn.what << ": it should face its way again";
  }
}

}  // namespace
