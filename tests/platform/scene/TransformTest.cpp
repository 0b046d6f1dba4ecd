/*
 * Checks node transforms against references worked out separately: world poses against a walk up
 * the parents, Euler turns against three composed axis turns. Reads matter as much as edits here,
 * because world poses are cached and an edit can only be shown to refresh a pose that was read
 * before it. The watcher test depends on this too, as a node that has not been looked at since its
 * last move is not reported as moved again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace {

using platform::Node;
using platform::NodeChange;

// The world pose worked out afresh from the local transforms up the chain.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

// A root's local transform is its world pose; below it, the local position is scaled, then turned,
// then moved by the parent's pose. With a parent at x 1, scale 2 and no turn, a child at local x 3
// lands at 1 + 2 * 3 = 7. Scales multiply per axis, without regard to rotation.
Pose Compose(const Node& node) {
  if (!node.Parent()) return {node.LocalPosition(), node.LocalRotation(), node.LocalScale()};
  const Pose up = Compose(*node.Parent());
  return {up.position + up.rotation * (up.scale * node.LocalPosition()),
          up.rotation * node.LocalRotation(), up.scale * node.LocalScale()};
}

void ExpectPose(const Node& node, const char* why) {
  const Pose expected = Compose(node);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(node.Position()[i], expected.position[i], 1e-4f) << why;
    EXPECT_NEAR(node.WorldScale()[i], expected.scale[i], 1e-4f) << why;
  }
  // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(node.Rotation(), expected.rotation)), 1.0f, 1e-5f) << why;
  // The inverse is kept too: it must follow the same changes.
  const glm::vec3 probe(0.5f, -1.0f, 2.0f);
  // The round trip needs an inverse, so no edit in these tests sets a scale to zero.
  const glm::vec3 back = node.ToLocalPoint(node.ToWorldPoint(probe));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], probe[i], 1e-4f) << why << " (world to local)";
}

// Counts what a watched node says.
struct Listener final : platform::NodeWatcher {
  void OnNodeChanged(Node& /*node*/, NodeChange change) override { heard.push_back(change); }
  std::vector<NodeChange> heard;
};

TEST(TransformTest, TheWorldPoseFollowsEveryChangeUpTheChain) {
  test::TestWorld t;
  Node* root = t.Node("Root");
  Node* mid = t.Node("Mid", root);
  Node* leaf = t.Node("Leaf", mid);
  Node* other = t.Node("Other");
  root->SetPosition({1, 2, 3});
  mid->SetLocalPosition({0, 0, 2});
  mid->SetLocalEulerAngles({0, 90, 0});
  leaf->SetLocalPosition({1, 0, 0});
  other->SetPosition({-5, 0, 0});
  other->SetLocalScale({2, 2, 2});

  // The edits run in order and build on each other: mid, for one, keeps its uneven scale through
  // the later changes of parent.
  const std::pair<const char*, std::function<void()>> edits[] = {
      {"root moved",
       [&] {
         root->SetPosition({4, 0, 0});
       }},
      {"root turned",
       [&] {
         root->SetEulerAngles({0, 45, 0});
       }},
      {"mid scaled",
       [&] {
         mid->SetLocalScale({1, 3, 0.5f});
       }},
      {"leaf placed in world space",
       [&] {
         leaf->SetPosition({7, 1, 7});
       }},
      {"leaf turned in world space",
       [&] {
         leaf->SetEulerAngles({10, 20, 30});
       }},
      {"mid moved under another parent, keeping its pose", [&] { mid->SetParent(other); }},
      {"other moved with mid below it",
       [&] {
         other->SetPosition({0, 5, 0});
       }},
      {"mid moved back, keeping its local pose", [&] { mid->SetParent(root, false); }},
      {"root moved while mid is inactive",
       [&] {
         // The pose is read only once mid is active again, so a move made above an inactive node
         // must not be missed.
         mid->SetActive(false);
         root->SetPosition({-3, 0, 0});
         mid->SetActive(true);
       }},
      {"leaf made a root", [&] { leaf->SetParent(nullptr); }},
  };
  ExpectPose(*leaf, "at the start");  // read once, so that every edit below meets a cache
  for (const auto& [why, edit] : edits) {
    edit();
    // Leaf shows a change that has to pass through mid, and mid shows one directly below the
    // edited node.
    ExpectPose(*leaf, why);
    ExpectPose(*mid, why);
  }
}

TEST(TransformTest, EulerAnglesTurnExactlyAsTheirThreeAxisTurnsComposed) {
  // Y, then X, then Z, each glm::angleAxis: the reference, to the bit (replays depend on it).
  const auto reference = [](const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  };
  const std::pair<const char*, glm::vec3> cases[] = {
      {"no turn", {0, 0, 0}},
      {"negative zeros", {-0.0f, -0.0f, -0.0f}},
      {"about y alone", {0, 37.5f, 0}},
      {"about x alone", {-90, 0, 0}},
      {"about z alone, a spinner's", {0, 0, -359.25f}},
      {"about z with negative zeros", {-0.0f, -0.0f, 12}},
      {"two axes", {30, 0, 45}},
      {"all three", {10, 20, 30}},
  };
  for (const auto& [why, degrees] : cases) {
    const glm::quat got = platform::QuatFromEuler(degrees);
    const glm::quat want = reference(degrees);
    // Bytes are compared because == holds -0.0 equal to 0.0. A shortcut for a turn about one axis
    // must match even the signs of the zero components.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << why;
  }
}

TEST(TransformTest, AWatcherHearsMovesOncePerLookLayersAndNewParentsBelowTheChange) {
  test::TestWorld t;
  Node* root = t.Node("Root");
  Node* child = t.Node("Child", root);
  Node* shelf = t.Node("Shelf");
  Listener listener;
  child->Watch(&listener);
  (void)child->Position();

  // Child was just looked at, so the first move makes its pose stale and is told. The second finds
  // it stale already and stays silent.
  root->SetPosition({1, 0, 0});
  root->SetPosition({2, 0, 0});
  EXPECT_EQ(listener.heard, std::vector<NodeChange>{NodeChange::Moved})
      << "moved twice before anyone looked: told once";
  (void)child->Position();
  root->SetEulerAngles({0, 30, 0});
  EXPECT_EQ(listener.heard.size(), 2u) << "looked at, then turned: told again";

  listener.heard.clear();
  child->SetLayer(5);
  child->SetLayer(5);
  EXPECT_EQ(listener.heard, std::vector<NodeChange>{NodeChange::Layer}) << "only a real change";

  listener.heard.clear();
  // Child has not been looked at since the turn above, so only Parent is due, with no Moved beside
  // it.
  root->SetParent(shelf);
  EXPECT_EQ(listener.heard, std::vector<NodeChange>{NodeChange::Parent})
      << "an ancestor's new parent is news below it";

  const glm::quat turn = platform::QuatFromEuler({0, 30, 0});
  // This turn and the look after it make child's pose current. Otherwise the silence expected
  // below could come from a stale pose and would prove nothing.
  root->SetLocalRotation(turn);
  (void)child->Position();
  listener.heard.clear();
  root->SetLocalPosition(root->LocalPosition());
  root->SetLocalRotation(turn);  // an animation holding still writes what it wrote last
  root->SetLocalScale(root->LocalScale());
  EXPECT_TRUE(listener.heard.empty()) << "writing the transform a node has is no move";

  // Child is looked at once more after this, so that the silence is due to Unwatch alone. The
  // listener is also destroyed before the world, being declared later, and child should not be
  // left with a pointer to it.
  child->Unwatch(&listener);
  listener.heard.clear();
  (void)child->Position();
  root->SetPosition({9, 0, 0});
  EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
