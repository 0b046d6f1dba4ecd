/*
 * Puts colliders into a small world and compares what the Physics queries return with hand-worked
 * answers or with a slower reference. The fixture makes the world and its physics system, Make
 * adds one node with one collider, and NamesOf turns a result into names so that its order can be
 * compared too. Two tests use random crowds: one checks sphere overlaps against a scan of every
 * collider, the other checks AnyOverlapBox against the list from OverlapBox. The rest cover
 * layers, rotation, moved nodes and numbers that are not finite or very large.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

class QueryTest : public ::testing::Test {
 protected:
  QueryTest() : physics(*t.world.AddSystem<Physics>(t.world)) {}

  // The collider keeps its default size until the caller changes it: a unit box, or a sphere of
  // radius 0.5.
  template <class T = BoxCollider>
  T* Make(const char* name, const glm::vec3& at, int layer = 0) {
    Node* n = t.Node(name);
    n->SetPosition(at);
    n->SetLayer(layer);
    return n->AddComponent<T>();
  }

  static std::vector<std::string> NamesOf(const std::vector<Collider*>& found) {
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->GetNode().Name());
    return names;
  }

  // Must stay above physics: members are built in declaration order, and the reference is made
  // from this world.
  test::TestWorld t;
  Physics& physics;
};

using Names = std::vector<std::string>;

TEST_F(QueryTest, OverlapSphereFiltersByLayerAndKeepsCreationOrder) {
  // Made in this order; positions and re-enabling must not change the order of the results.
  auto* c = Make("C", {1, 0, 0}, 8);
  Make("A", {-1, 0, 0}, 10);
  Make("B", {0, 0, 1}, 8);
  Make("Far", {9, 0, 0}, 8);
  c->SetEnabled(false);
  c->SetEnabled(true);
  EXPECT_EQ(NamesOf(physics.OverlapSphere({}, 1.5f, LayerMask::Of(8))), (Names{"C", "B"}));
  EXPECT_EQ(NamesOf(physics.OverlapSphere({}, 1.5f, LayerMask::Of(8) | LayerMask::Of(10))),
            (Names{"C", "A", "B"}));
  EXPECT_EQ(NamesOf(physics.OverlapSphere({}, 1.5f, LayerMask::Of(11))), Names{});

  c->SetEnabled(false);
  EXPECT_EQ(NamesOf(physics.OverlapSphere({}, 1.5f, LayerMask::All())), (Names{"A", "B"}))
      << "a disabled collider is not found, also within the same frame";

  std::vector<Collider*> buffer;
  physics.OverlapSphere({}, 1.5f, LayerMask::All(), buffer, QueryTriggers::Ignore);
  EXPECT_EQ(buffer.size(), 2u);
  // A was made before B, so it is buffer[0] and becomes the trigger that Ignore leaves out. The
  // buffer is used again, and ending with B alone shows that a query replaces the old contents.
  static_cast<BoxCollider*>(buffer[0])->isTrigger = true;
  t.Step();
  physics.OverlapSphere({}, 1.5f, LayerMask::All(), buffer, QueryTriggers::Ignore);
  EXPECT_EQ(NamesOf(buffer), Names{"B"});
}

TEST_F(QueryTest, OverlapBoxIsTurnedByItsRotation) {
  // Unit boxes along the diagonal x = z and one off it.
  Make("OnDiagonal", {2, 0, 2});
  Make("OffDiagonal", {2, 0, -2});
  const glm::vec3 half(4, 0.5f, 0.6f);  // long and thin
  // Turning by -45 degrees about y points the long x axis along x = z. OnDiagonal is 2.83 out that
  // way, within the half length of 4; OffDiagonal is 2.83 out sideways, beyond 0.6 plus the 0.71
  // its corner can reach.
  const glm::quat diagonal = glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 1, 0));
  EXPECT_EQ(NamesOf(physics.OverlapBox({}, half, diagonal)), Names{"OnDiagonal"});
  // The box now covers z from -0.6 to 0.6, and the others start at 1.5 on either side.
  EXPECT_EQ(NamesOf(physics.OverlapBox({}, half)), Names{}) << "unturned it misses both";
  EXPECT_EQ(NamesOf(physics.OverlapBox({2, 0, 0}, glm::vec3(2.5f))),
            (Names{"OnDiagonal", "OffDiagonal"}));
}

TEST_F(QueryTest, ADownwardRayAgainstTheObstacleLayer) {
  const int obstacle = t.world.Files().LayerNumber("Obstacle");
  ASSERT_GE(obstacle, 0) << "the level's layer table names Obstacle";
  EXPECT_EQ(t.world.Files().LayerNumber("NoSuchLayer"), -1);
  EXPECT_EQ(LayerMask::OfNames(t.world, {"Obstacle", "NoSuchLayer"}).bits, 1u << obstacle);

  auto* floor = Make("Floor", {0, -0.5f, 0});
  floor->size = {40, 1, 40};
  auto* table = Make("Table", {3, 0.5f, 0}, obstacle);
  table->size = {2, 1, 2};
  Make<SphereCollider>("Bush", {-3, 0.5f, 0}, obstacle);

  const LayerMask mask = LayerMask::OfNames(t.world, {"Obstacle"});
  const glm::vec3 down(0, -1, 0);
  RaycastHit hit;
  // The table's top is at 0.5 + 0.5 = 1, so a ray from y 4 travels 3. That is also why the 2.9 ray
  // further down falls short.
  ASSERT_TRUE(physics.Raycast({3.5f, 4, 0.5f}, down, 5, mask, hit));
  EXPECT_EQ(hit.collider, table);
  EXPECT_NEAR(hit.distance, 3, 1e-4f);
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  ASSERT_TRUE(physics.Raycast({-3, 4, 0}, down, 5, mask, hit));
  EXPECT_EQ(hit.collider->GetNode().Name(), "Bush");
  EXPECT_FALSE(physics.Raycast({0, 4, 0}, down, 5, mask, hit))
      << "only the floor below, not an obstacle";
  ASSERT_TRUE(physics.Raycast({0, 4, 0}, down, 5, LayerMask::All(), hit));
  EXPECT_EQ(hit.collider, floor);
  EXPECT_FALSE(physics.Raycast({3, 4, 0}, down, 2.9f, mask, hit)) << "ends above the table";
  // Along x at y 0.5 the ray meets the bush at -3.5 and the table only at 2.
  ASSERT_TRUE(physics.Raycast({-20, 0.5f, 0}, {1, 0, 0}, 1000, mask, hit)) << "the nearest of two";
  EXPECT_EQ(hit.collider->GetNode().Name(), "Bush");
  EXPECT_FALSE(physics.Raycast({0, 4, 0}, {}, 5, mask, hit));
}

TEST_F(QueryTest, QueriesSeeNodesWhereTheyAreThisFrame) {
  auto* box = Make("Box", {0, 0, 0});
  EXPECT_EQ(physics.OverlapSphere({5, 0, 0}, 1).size(), 0u);
  box->GetNode().SetPosition({5, 0, 0});
  t.Step();
  EXPECT_EQ(physics.OverlapSphere({5, 0, 0}, 1).size(), 1u);
  box->GetNode().SetPosition({-5, 0, 0});
  // Takes the place of a step: the move is seen within the same frame.
  physics.SyncTransforms();
  EXPECT_EQ(physics.OverlapSphere({-5, 0, 0}, 1).size(), 1u);
}

TEST_F(QueryTest, TheBroadPhaseFindsWhatAFullScanFinds) {
  // A crowded level: small things on a grid, a few long walls and one big floor.
  Random random(7);
  // Kept in creation order, the order that queries return, so whole lists can be compared below.
  std::vector<Collider*> all;
  for (int i = 0; i < 400; ++i) {
    const glm::vec3 at(random.Range(-40.0f, 40.0f), random.Range(0.0f, 2.0f),
                       random.Range(-40.0f, 40.0f));
    if (i % 3 == 0) {
      all.push_back(Make<SphereCollider>("S", at));
    } else {
      auto* box = Make("B", at);
      // An i divisible by three is already a sphere, so the long walls are 1, 101, 151, 251 and
      // 301. These and the floor span much of the level, unlike the small things around them.
      box->size = i % 50 == 1 ? glm::vec3(60, 2, 0.5f) : glm::vec3(random.Range(0.2f, 3.0f));
      box->GetNode().SetEulerAngles({0, random.Range(0.0f, 90.0f), 0});
      all.push_back(box);
    }
  }
  auto* floor = Make("Floor", {0, -0.5f, 0});
  floor->size = {100, 1, 100};
  all.push_back(floor);

  std::vector<Collider*> found;
  for (int q = 0; q < 200; ++q) {
    const glm::vec3 at(random.Range(-45.0f, 45.0f), random.Range(-1.0f, 3.0f),
                       random.Range(-45.0f, 45.0f));
    const float radius = random.Range(0.1f, q % 20 == 0 ? 30.0f : 4.0f);
    physics.OverlapSphere(at, radius, LayerMask::All(), found);
    std::vector<Collider*> expected;
    for (Collider* c : all)
      if (ShapesOverlap(WorldShape::Sphere(at, radius), c->GetWorldShape())) expected.push_back(c);
    ASSERT_EQ(found, expected) << "query " << q;
  }
}

TEST_F(QueryTest, AnyOverlapBoxAnswersWhatTheFullListAnswers) {
  // Visitors (every fourth, on layers 3 and 4) among many other things; turned boxes of all
  // sizes ask whether a visitor on the asked layers is inside.
  Random random(11);
  for (int i = 0; i < 300; ++i) {
    const glm::vec3 at(random.Range(-20.0f, 20.0f), random.Range(0.0f, 2.0f),
                       random.Range(-20.0f, 20.0f));
    const int layer = 3 + i % 2;
    Collider* c = i % 3 == 0 ? static_cast<Collider*>(Make<SphereCollider>("S", at, layer))
                             : static_cast<Collider*>(Make("B", at, layer));
    if (i % 4 == 0) c->GetNode().SetTag("Visitor");
  }
  const auto visitor = [](const Collider& c) { return c.GetNode().HasTag("Visitor"); };
  // No collider here is on layer 5, so every third query has a mask that matches nothing and must
  // answer no.
  const LayerMask masks[] = {LayerMask::All(), LayerMask::Of(3), LayerMask::Of(5)};
  std::vector<Collider*> found;
  int yes = 0, no = 0;
  for (int q = 0; q < 300; ++q) {
    const glm::vec3 at(random.Range(-22.0f, 22.0f), random.Range(-1.0f, 3.0f),
                       random.Range(-22.0f, 22.0f));
    const glm::vec3 half(random.Range(0.1f, 3.0f), random.Range(0.1f, 2.0f),
                         random.Range(0.1f, 3.0f));
    const glm::quat turn = glm::angleAxis(random.Range(0.0f, 3.0f), glm::vec3(0, 1, 0));
    const LayerMask mask = masks[q % 3];
    physics.OverlapBox(at, half, turn, mask, found);
    const bool expected =
        std::any_of(found.begin(), found.end(), [&](const Collider* c) { return visitor(*c); });
    ASSERT_EQ(physics.AnyOverlapBox(at, half, turn, mask, visitor), expected) << "query " << q;
    (expected ? yes : no) += 1;
  }
  EXPECT_GT(yes, 20) << "the queries must find visitors often enough to mean something";
  EXPECT_GT(no, 20);
}

TEST_F(QueryTest, BrokenNumbersFindNothingAndBreakNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Finite as a float, but its square is not: 1e60 is far above the float limit of about 3.4e38,
  // so a length worked out from squares overflows.
  const float huge = 1e30f;
  Make("Fine", {0, 0, 0});
  Make("Lost", {nan, 0, huge});
  Make("Far", {huge, -huge, huge});
  RaycastHit hit;
  // A collider with a NaN position must not hide its neighbours or turn up itself.
  EXPECT_EQ(NamesOf(physics.OverlapSphere({0, 0, 0}, 1)), Names{"Fine"});
  EXPECT_TRUE(physics.OverlapSphere({nan, 0, 0}, 1).empty());
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, nan).empty());
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, {nan, -1, 0}, 10, LayerMask::All(), hit));
  EXPECT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, huge, LayerMask::All(), hit));
  const glm::vec3 moved = physics.MoveAndSlide({0, 0, 3}, 0.5f, {0, 0, huge}, LayerMask::All());
  EXPECT_TRUE(std::isfinite(moved.z));
}

}  // namespace
