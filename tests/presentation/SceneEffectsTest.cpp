/*
 * Checks the visual effects of the main scene through the nodes they leave in the object pool, and
 * the turning of labels in a small world of their own. The hub spawns a smoke puff or absorb
 * effect, the test steps time, and the node must hide itself at the end so that the next spawn can
 * reuse it. Dropped money is spawned from the pool directly to watch its animator. The label test
 * moves a camera and compares directions after each frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/MainScene.h"
#include "core/ObjectPool.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Template.h"
#include "presentation/SceneUiRotate.h"

namespace {

using platform::Node;

class SceneEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scene.errors.empty()) << scene.Errors(); }
  test::MainScene scene;
  // Declared after the scene because its initialiser calls into it; members are built in
  // declaration order.
  game::GameManager& hub = scene.Manager();
};

TEST_F(SceneEffectsTest, ASmokePuffPlaysWhereAskedThenGoesBackToItsPool) {
  const glm::vec3 spot(4, 0.5f, 2);
  hub.CreateSmokeEffect(spot);
  ASSERT_EQ(test::PooledNodes("SmokeEffect").size(), 1u);
  // The reference stays usable through the whole test because the pool hides and reuses the node
  // instead of destroying it.
  Node& smoke = *test::PooledNodes("SmokeEffect")[0];
  EXPECT_EQ(smoke.Parent(), nullptr) << "a puff stands on its own in the scene";
  EXPECT_EQ(smoke.Position(), spot);
  EXPECT_EQ(smoke.LocalScale(), glm::vec3(1.5f));

  scene.t.Step(0.3);
  ASSERT_TRUE(smoke.ActiveSelf());
  const Node& puff = *smoke.Child(0);
  EXPECT_GT(puff.LocalScale().x, 0.0f) << "mid-play the puffs show";
  // Only x and z are measured, so a puff that merely rose would not count as bursting outwards.
  EXPECT_GT(glm::length(glm::vec2(puff.LocalPosition().x, puff.LocalPosition().z)), 0.1f)
      << "and burst away from the centre";
  scene.t.Step(1.0);
  EXPECT_FALSE(smoke.ActiveSelf()) << "hidden once played: back in the pool";

  const glm::vec3 next(-3, 0.5f, 0);
  hub.CreateSmokeEffect(next);
  // Still one node in the pool, so the second call took the hidden puff and moved it to the new
  // spot.
  EXPECT_EQ(test::PooledNodes("SmokeEffect").size(), 1u) << "the hidden puff is reused";
  EXPECT_TRUE(smoke.ActiveSelf());
  EXPECT_EQ(smoke.Position(), next);
  scene.t.Step(0.3);
  EXPECT_GT(puff.LocalScale().x, 0.0f) << "flat after the last play, the puffs show again";
  scene.t.Step(1.0);
  EXPECT_FALSE(smoke.ActiveSelf()) << "and plays to its end again";
}

TEST_F(SceneEffectsTest, TheAbsorbEffectSitsOnTheNodeItPullsTo) {
  Node& player = scene.Player().GetNode();
  hub.CreateAbsorbEffect(player);
  ASSERT_EQ(test::PooledNodes("AbsorbEffect").size(), 1u);
  Node& pull = *test::PooledNodes("AbsorbEffect")[0];
  EXPECT_EQ(pull.Parent(), &player);
  // A zero offset under the player means the effect moves along with it.
  EXPECT_EQ(pull.LocalPosition(), glm::vec3(0.0f));
  EXPECT_EQ(pull.LocalScale(), glm::vec3(1.0f));
  scene.t.Step(0.4);
  const Node& spark = *pull.Child(0);
  EXPECT_LT(glm::length(spark.LocalPosition()), 1.8f) << "the sparks gather inwards";
  scene.t.Step(1.0);
  EXPECT_FALSE(pull.ActiveSelf());
}

TEST_F(SceneEffectsTest, DroppedMoneySpinsOnlyWhileItsClipPlays) {
  const platform::Template* note = hub.MoneyPrefab();
  ASSERT_NE(note, nullptr);
  // Spawned under the name the pool derives from the template, so the note shares the pool of
  // other notes of that template.
  Node* money = game::ObjectPool::Instance().Spawn(game::ObjectPool::NameOf(*note), *note,
                                                   hub.MoneyContent());
  Node& model = *money->Find("Model");
  const glm::quat rest = model.LocalRotation();
  scene.t.Step(0.4);
  // The dot product of two unit quaternions is the cosine of half the angle between them, so
  // staying under 0.999 means a turn of more than about 5 degrees. The absolute value is needed
  // because q and -q are the same rotation.
  EXPECT_LT(std::abs(glm::dot(model.LocalRotation(), rest)), 0.999f)
      << "the note turns while its clip plays";
  money->GetComponent<platform::Animator>()->SetEnabled(false);  // in flight
  scene.t.Step();
  // Exact equality: switching the animator off must put the model back to its starting rotation,
  // not freeze it part way through a turn.
  EXPECT_EQ(model.LocalRotation(), rest) << "and rests while its controller is off";
  EXPECT_FALSE(money->Find("Trail")->ActiveSelf()) << "the trail waits for a flight";
}

// A label standing off to either side of the camera, as price labels on pads do.
TEST(SceneUiRotateTest, ALabelTurnsParallelToTheViewAndNeverTowardsTheCamera) {
  test::TestWorld t;
  test::WireGame(t.world);
  Node* cameraNode = t.Node("Main Camera");
  cameraNode->SetTag("MainCamera");
  cameraNode->AddComponent<platform::Camera>();
  std::vector<Node*> labels;
  for (const float x : {-8.0f, 0.0f, 8.0f}) {
    Node* label = t.Node("Label");
    label->SetLocalPosition({x, 1, 6});
    label->AddComponent<game::SceneUiRotate>();
    labels.push_back(label);
  }
  struct View {
    glm::vec3 position;
    glm::vec3 euler;
    const char* why;
  };
  const View views[] = {
      {{0, 14, -20}, {45, 0, 0}, "the player camera's view"},
      {{-6, 10, -12}, {35, 30, 0}, "the camera swung to one side"},
      {{5, 8, -8}, {40, -25, 0}, "and to the other"},
  };
  for (const View& v : views) {
    cameraNode->SetLocalPosition(v.position);
    cameraNode->SetLocalEulerAngles(v.euler);
    // One frame after the camera moves is all the labels get to follow it.
    t.Step();
    for (const Node* label : labels) {
      EXPECT_NEAR(glm::length(label->Forward() - cameraNode->Forward()), 0.0f, 1e-4f) << v.why;
      const glm::vec3 toCamera = glm::normalize(cameraNode->Position() - label->Position());
      if (label->Position().x != 0.0f) {
        // A label aimed along the line from the camera to itself would have a forward equal to
        // minus toCamera, and the sum would be zero. A length above 0.05 rules that out for the
        // two labels standing off to the side.
        EXPECT_GT(glm::length(label->Forward() + toCamera), 0.05f)
            << v.why << ": copies the view, does not aim at the camera";
      }
    }
  }
}

}  // namespace
