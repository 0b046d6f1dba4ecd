/*
 * Checks how nodes are lent out and taken back by pool name: Spawn reuses a hidden node or copies
 * the template, and UnSpawn hides a node but keeps it for the next Spawn. The active state is what
 * tells an idle node from one in use. The tests follow node identity, parent and position through
 * that cycle.
 */
#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

using platform::Node;

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = t.world.Files().LoadTemplateText(R"({"name": "Coin", "children": [{"name": "Model"}]})",
                                             "Prefab/Coin");
    ASSERT_NE(model, nullptr);
    // The pool is a single instance that outlives each test's world, so its lists could still name
    // nodes of an earlier world.
    pool.poolsDict.clear();
  }
  test::TestWorld t;
  std::shared_ptr<const platform::Template> model;
  game::ObjectPool& pool = game::ObjectPool::Instance();
};

TEST_F(ObjectPoolTest, AHiddenNodeIsReusedUnderTheNewParent) {
  Node* a = t.Node("A");
  a->SetLocalPosition({2, 0, 0});
  Node* b = t.Node("B");
  b->SetLocalPosition({0, 0, 4});
  Node* first = pool.Spawn("Coin", *model, a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), a);
  // With a at x = 2, a copy at the world origin has a local x of -2; a copy that kept its local
  // position would stand at x = 2.
  EXPECT_EQ(first->Position(), glm::vec3(0.0f)) << "a new copy keeps the template's world spot";
  EXPECT_NE(first->Find("Model"), nullptr) << "the copy carries the template's children";
  first->SetPosition({1, 0, 1});  // where its user left it
  pool.UnSpawn(*first);
  EXPECT_FALSE(first->ActiveSelf());
  Node* again = pool.Spawn("Coin", *model, b);
  EXPECT_EQ(again, first) << "an idle node is reused before a new one is made";
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(again->Parent(), b);
  // The change of parent keeps the world position: under b at z = 4, world (1, 0, 1) becomes local
  // (1, 0, -3).
  EXPECT_EQ(again->Position(), glm::vec3(1, 0, 1)) << "still where it was hidden, in the world";
  EXPECT_EQ(pool.poolsDict["Coin"].size(), 1u);
}

TEST_F(ObjectPoolTest, TheIdleNodeCreatedLastIsTaken) {
  Node* first = pool.Spawn("Coin", *model, nullptr);
  Node* second = pool.Spawn("Coin", *model, nullptr);
  // Hidden in the reverse of the order in which they were made. Choosing the node returned last
  // would give first, so the result tells the two rules apart.
  pool.UnSpawn(*second);
  pool.UnSpawn(*first);
  EXPECT_EQ(pool.Spawn("Coin", *model, nullptr), second);
}

TEST_F(ObjectPoolTest, UnSpawnLeavesHiddenAndUnpooledNodesAlone) {
  Node* stranger = t.Node("Stranger");
  pool.UnSpawn(*stranger);
  EXPECT_TRUE(stranger->ActiveSelf()) << "a node in no pool is not hidden";
  Node* coin = pool.Spawn("Coin", *model, nullptr);
  pool.UnSpawn(*coin);
  pool.UnSpawn(*coin);
  EXPECT_FALSE(coin->ActiveSelf());
}

TEST_F(ObjectPoolTest, PositionedSpawnPlacesAReusedNodeBeforeItShows) {
  Node* parent = t.Node("Parent");
  parent->SetLocalPosition({5, 0, 0});
  Node* coin = pool.Spawn("Coin", *model, parent);
  pool.UnSpawn(*coin);

  // Notes the local position at the moment the node is switched on. A check after Spawn has
  // returned could not tell whether the placing came before or after that.
  struct Watcher : platform::Component {
    glm::vec3 seen{-1};
    void OnEnable() override { seen = GetNode().LocalPosition(); }
  };
  auto* watcher = coin->AddComponent<Watcher>();
  // The position is local to the parent: with the parent at x = 5, the coin stands at world (6, 2,
  // 3).
  Node* reused = pool.Spawn("Coin", *model, glm::vec3(1, 2, 3), parent);
  EXPECT_EQ(reused, coin);
  EXPECT_EQ(watcher->seen, glm::vec3(1, 2, 3)) << "placed before being switched on";
  Node* fresh = pool.Spawn("Coin", *model, glm::vec3(-1, 0, 2), parent);
  EXPECT_NE(fresh, coin) << "none idle: a new one";
  EXPECT_EQ(fresh->LocalPosition(), glm::vec3(-1, 0, 2)) << "a new node is placed as well";
}

}  // namespace
