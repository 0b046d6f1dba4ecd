/*
 * Builds a grid, a wall and a walker from scene text and has the walker go round the wall. It
 * shows that the fields written in the text reach the components and that the loaded parts work
 * together as those made in code do. Component types are registered first, then the scene, then it
 * is loaded.
 */
#include <gtest/gtest.h>

#include "PathCheck.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

// A level authored as a scene file: the grid, a wall on the obstacle layer and a walker.
constexpr const char* Level = R"({"roots": [
  {"name": "GameManager", "components": [{"type": "NavGrid", "size": [20, 20], "cellSize": 0.5,
     "agentRadius": 0.25, "obstacleLayers": 512}]},
  {"name": "Wall", "layer": 9, "position": [0, 1, 2],
   "components": [{"type": "BoxCollider", "size": [1, 2, 16]}]},
  {"name": "Customer", "position": [-4, 0, 4],
   "components": [{"type": "NavAgent", "speed": 2, "stoppingDistance": 0.5, "angularSpeed": 180}]}
]})";

// The text's layer mask 512 is 1 << 9, the wall's layer. If the two did not match, the walker
// would go straight for 8 - 0.5 = 7.5 units and fail the length check.
TEST(NavSceneTest, AGridAndAWalkerFromASceneFileWalkRoundTheWall) {
  test::TestWorld t;
  t.world.AddSystem<platform::NavSystem>();
  // The loader has to know the type names used in the text, so both registrations come before the
  // load.
  platform::RegisterNavComponents(t.world.Components());
  platform::RegisterPhysicsComponents(t.world.Components());
  t.world.RegisterScene(
      "Level", [](platform::World& w) { return w.Files().BuildSceneText(Level, "Level"); });
  const auto errors = t.world.LoadScene("Level");
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();

  auto* agent = t.world.Find("Customer")->GetComponent<platform::NavAgent>();
  auto* grid = t.world.Find("GameManager")->GetComponent<platform::NavGrid>();
  ASSERT_TRUE(agent && grid);
  EXPECT_FLOAT_EQ(agent->speed, 2.0f);
  EXPECT_FLOAT_EQ(grid->cellSize, 0.5f);

  agent->SetDestination({4, 0, 4});
  std::vector<glm::vec2> trail;
  ASSERT_TRUE(t.StepUntil(
      [&] {
        const glm::vec3 p = agent->GetNode().Position();
        trail.emplace_back(p.x, p.z);
        return agent->ReachedEndOfPath();
      },
      30));
  EXPECT_NEAR(agent->RemainingDistance(), 0.5f, 0.01f) << "it stops short by its stopping distance";
  EXPECT_EQ(test::BlockedPosition(grid->Cells(), trail), "");
  // Two legs of hypot(4, 10) make about 21.5, less the 0.5 stopping distance, which leaves about
  // 21.
  EXPECT_GT(test::PathLength(trail), 20.0f) << "round the south end of the wall";
}

}  // namespace
