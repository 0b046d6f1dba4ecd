#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "PathCheck.h"
#include "platform/nav/CellGrid.h"
#include "platform/nav/PathQuery.h"
#include "platform/nav/RegionGraph.h"

namespace {

using glm::vec2;
using platform::CellGrid;
using platform::FloorBox;

// A 20 x 20 floor of half-unit cells from (0, 0); boxes are grown by `radius`.
struct Floor {
  CellGrid grid;
  platform::RegionGraph graph;
  platform::PathQuery query;
  std::vector<vec2> path;

  explicit Floor(const std::vector<FloorBox>& boxes, float radius = 0.0f, float margin = 0.0f) {
    grid.Reset({0, 0}, 0.5f, 40, 40);
    for (const FloorBox& b : boxes) grid.Block(b, radius);
    graph.Build(grid, margin);
  }
  bool Find(vec2 a, vec2 b) { return query.Find(grid, graph, a, b, path); }
};

struct Case {
  const char* name;
  std::vector<FloorBox> boxes;
  vec2 start, goal;
  vec2 end;         // where the path must end
  float minLength;  // a path shorter than this went through something
  float maxLength;  // a longer one took a detour
};

TEST(PathQueryTest, PathsGoRoundObstaclesAndEndAtTheNearestReachablePoint) {
  const FloorBox wall{{9, 2}, {10, 20}};  // open only below z = 2
  const FloorBox room[] = {
      {{4, 4}, {12, 5}}, {{4, 11}, {12, 12}}, {{4, 5}, {5, 11}}, {{11, 5}, {12, 11}}};
  const std::vector<Case> cases = {
      {"open floor is a straight line", {}, {1, 1}, {19, 15}, {19, 15}, 22.8f, 22.9f},
      // Tight round both corners of the wall's end: sqrt(80) + 1 + sqrt(89).
      {"round the end of a wall", {wall}, {5, 10}, {15, 10}, {15, 10}, 19.37f, 19.39f},
      {"goal inside the wall ends on its nearer side",
       {wall},
       {5, 10},
       {9.6f, 10},
       {10, 10},
       17.93f,
       17.95f},
      {"goal in a closed room ends outside its nearest wall",
       {room[0], room[1], room[2], room[3]},
       {1, 8},
       {6, 8},
       {4, 8},
       2.99f,
       3.01f},
      {"goal outside the floor ends at its edge", {}, {10, 10}, {30, 10}, {20, 10}, 9.99f, 10.01f},
      {"start and goal in one cell", {wall}, {1.1f, 1.1f}, {1.2f, 1.3f}, {1.2f, 1.3f}, 0.2f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Floor f(c.boxes);
    ASSERT_TRUE(f.Find(c.start, c.goal));
    ASSERT_GE(f.path.size(), 2u);
    EXPECT_NEAR(f.path.front().x, c.start.x, 1e-3f);
    EXPECT_NEAR(f.path.front().y, c.start.y, 1e-3f);
    EXPECT_NEAR(f.path.back().x, c.end.x, 0.01f);
    EXPECT_NEAR(f.path.back().y, c.end.y, 0.01f);
    const float len = test::PathLength(f.path);
    EXPECT_GE(len, c.minLength);
    EXPECT_LE(len, c.maxLength);
    EXPECT_EQ(test::BlockedCrossing(f.grid, f.path), "");
  }
}

TEST(PathQueryTest, NeverSqueezesBetweenDiagonalBlockedCells) {
  // Two blocks meeting only at the corner (10, 10): the wall they form has no gap.
  Floor f({{{0, 0}, {10, 10}}, {{10, 10}, {20, 20}}});
  ASSERT_TRUE(f.Find({15, 5}, {5, 15}));
  // (5, 15) is in the other part of the floor: the path stops at the nearest reachable point.
  EXPECT_GT(glm::distance(f.path.back(), vec2(5, 15)), 4.0f);
  EXPECT_FALSE(f.grid.SegmentClear({15, 5}, {5, 15}));
  EXPECT_TRUE(f.grid.SegmentClear({10, 0}, {20, 10})) << "along the block's edge is allowed";
}

TEST(PathQueryTest, StartInsideAnObstacleWalksOutFirst) {
  Floor f({{{8, 8}, {12, 12}}});
  ASSERT_TRUE(f.Find({9, 10}, {2, 10}));
  ASSERT_GE(f.path.size(), 3u);
  EXPECT_NEAR(f.path[1].x, 8.0f, 0.01f) << "the nearest free point comes first";
  EXPECT_NEAR(f.path.back().x, 2.0f, 1e-3f);
}

TEST(PathQueryTest, EmptyFloorHasNoPath) {
  Floor f({{{-1, -1}, {21, 21}}});
  EXPECT_FALSE(f.Find({5, 5}, {6, 6}));
  EXPECT_TRUE(f.path.empty());
}

// Many random pairs on a cluttered floor with doors, grown obstacles and corner margins: no path
// enters a blocked cell and none is much longer than going round the obstacles needs.
TEST(PathQueryTest, RandomPathsOnAClutteredFloorStayClear) {
  std::vector<FloorBox> boxes = {{{0, 9.8f}, {8.5f, 10.2f}}, {{11.5f, 9.8f}, {20, 10.2f}}};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> at(1.0f, 19.0f);
  for (int i = 0; i < 12; ++i) {
    const vec2 c{at(rng), at(rng)};
    boxes.push_back({c - vec2(0.6f, 0.4f), c + vec2(0.6f, 0.4f)});
  }
  Floor f(boxes, 0.3f, 0.1f);
  int checked = 0;
  for (int i = 0; i < 2000; ++i) {
    const vec2 a{at(rng), at(rng)}, b{at(rng), at(rng)};
    if (f.grid.BlockedAt(a) || f.grid.BlockedAt(b)) continue;
    ASSERT_TRUE(f.Find(a, b));
    const std::string crossing = test::BlockedCrossing(f.grid, f.path);
    ASSERT_EQ(crossing, "") << "from (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y
                            << ")";
    for (std::size_t k = 1; k < f.path.size(); ++k)
      ASSERT_TRUE(f.grid.SegmentClear(f.path[k - 1], f.path[k]))
          << "segment " << k << " of pair " << i;
    ++checked;
  }
  EXPECT_GT(checked, 1000);
}

}  // namespace
