/*
 * Covers how the camera brain picks a live virtual camera and moves the main camera to its view,
 * and how a camera maps between world points and window pixels. The brain tests share a world with
 * a tagged main camera and an untagged spare; they add virtual cameras, step time and read the
 * main camera's node. The order in which virtual cameras are added matters, since among equal
 * priorities the latest to be enabled wins.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

// Tests the distance between the points, not each axis, and prints only the first point, so the
// measured value goes first.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-3f)
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

class CameraBrainTest : public ::testing::Test {
 protected:
  CameraBrainTest() {
    brain = t.world.AddSystem<CameraBrain>(t.world);
    Node* node = t.Node("Main Camera");
    node->SetTag("MainCamera");
    main = node->AddComponent<Camera>();
    t.Node("Spare Camera")->AddComponent<Camera>();
  }

  // Adding the component enables it at once, while it still has its default priority, and puts it
  // on top of its equals.
  VirtualCamera* Virtual(const char* name, const glm::vec3& at, int priority = 10) {
    Node* n = t.Node(name);
    n->SetPosition(at);
    auto* v = n->AddComponent<VirtualCamera>();
    v->priority = priority;
    return v;
  }
  glm::vec3 Shown() const { return main->GetNode().Position(); }

  test::TestWorld t;
  CameraBrain* brain = nullptr;
  Camera* main = nullptr;
};

TEST_F(CameraBrainTest, HighestPriorityWinsAndAmongEqualsTheLastRaised) {
  auto* player = Virtual("Player", {0, 1, 0});
  auto* staff = Virtual("Staff", {0, 2, 0});
  auto* closeUp = Virtual("CloseUp", {0, 3, 0});
  EXPECT_EQ(brain->LiveCamera(), closeUp) << "enabled last";
  player->RaiseToTopOfGroup();
  EXPECT_EQ(brain->LiveCamera(), player);
  staff->RaiseToTopOfGroup();
  player->RaiseToTopOfGroup();
  EXPECT_EQ(brain->LiveCamera(), player) << "raising again keeps it on top";

  auto* hire = Virtual("Hire", {0, 4, 0}, 20);
  staff->RaiseToTopOfGroup();
  EXPECT_EQ(brain->LiveCamera(), hire) << "a raise never beats a higher priority";
  // Disabling the top camera falls back to the group below, where staff was raised last, even
  // though that raise had no visible effect at the time.
  hire->SetEnabled(false);
  EXPECT_EQ(brain->LiveCamera(), staff);
  EXPECT_EQ(Camera::Main(t.world), main) << "the tagged camera, not the first one";
}

TEST_F(CameraBrainTest, TheFirstCameraIsACutThenChangesBlendOverTwoSecondsWithSmoothstep) {
  auto* overview = Virtual("Overview", {0, 10, 0});
  overview->fieldOfView = 40;
  Node* player = t.Node("Player");
  player->SetPosition({10, 0, 0});
  auto* follow = Virtual("Follow", {});
  follow->follow = player;
  follow->followOffset = {0, 10, -10};
  follow->fieldOfView = 60;
  // Follow was added later and would be live, so Overview is raised before the first step.
  overview->RaiseToTopOfGroup();
  t.Step();
  ExpectNear(Shown(), {0, 10, 0}, "cut");
  EXPECT_FALSE(brain->IsBlending());

  follow->RaiseToTopOfGroup();
  // The blend starts from the view on screen with no time elapsed yet, so the steps below measure
  // from this frame: 0.5 s of 2 s is a quarter.
  t.Step();
  ExpectNear(Shown(), {0, 10, 0}, "the switch frame still shows the old view");
  t.Step(0.5);  // a quarter: smoothstep(0.25) = 0.15625
  ExpectNear(Shown(), glm::mix(glm::vec3(0, 10, 0), glm::vec3(10, 10, -10), 0.15625f), "quarter");
  t.Step(0.5);
  // Smoothstep of 0.5 is 0.5, so position and field of view are both at their plain average: (40 +
  // 60) / 2 = 50.
  ExpectNear(Shown(), {5, 10, -5}, "midpoint");
  EXPECT_NEAR(main->fieldOfView, 50, 1e-3f);
  EXPECT_TRUE(brain->IsBlending());
  t.Step(1.0);
  ExpectNear(Shown(), {10, 10, -10}, "arrived");
  EXPECT_FALSE(brain->IsBlending());

  // With the blend over, a moved target and a changed offset both show in the next frame: 12 + 0,
  // 0 + 17 and 0 - 10.
  player->SetPosition({12, 0, 0});
  follow->followOffset.y = 17;
  t.Step();
  ExpectNear(Shown(), {12, 17, -10}, "follows the target at the offset written");
}

TEST_F(CameraBrainTest, BlendsRunInGameTimeAndSurviveTheirSourceGoing) {
  auto* a = Virtual("A", {0, 0, 0});
  t.Step();
  auto* b = Virtual("B", {8, 0, 0});
  t.Step();
  t.world.GetTime().timeScale = 0;
  t.Step(1.0);
  ExpectNear(Shown(), {0, 0, 0}, "held while game time stands");
  t.world.GetTime().timeScale = 1;
  // Half of the two-second blend, which puts x at 4. The extra step after the destruction moves it
  // slightly further, hence the wide tolerance.
  t.Step(1.0);
  a->GetNode().Destroy();
  t.Step();
  EXPECT_NEAR(Shown().x, 4, 0.2f) << "carries on from a still of the old view";
  t.Step(1.0);
  ExpectNear(Shown(), {8, 0, 0}, "arrived");

  b->SetEnabled(false);
  // This step runs with no enabled virtual camera. The main camera stays where it was, and that is
  // where the blend to C begins.
  t.Step();
  Virtual("C", {0, 5, 0});
  t.Step();
  ExpectNear(Shown(), {8, 0, 0}, "after a gap with no camera the next one blends in too");
}

TEST_F(CameraBrainTest, ALookAtTargetTurnsTheView) {
  Node* table = t.Node("Table");
  table->SetPosition({0, 0, 10});
  auto* v = Virtual("V", {0, 10, 0});
  v->lookAt = table;
  t.Step();
  ExpectNear(main->GetNode().Forward(), glm::normalize(glm::vec3(0, -10, 10)), "forward");
  // The forward check alone would also pass with the camera upside down.
  EXPECT_GT(main->GetNode().Up().y, 0.0f) << "not rolled over";
}

TEST(CameraTest, ProjectsLeftHandedOntoWindowPixels) {
  test::TestWorld t;
  t.world.GetScreen() = {1000, 2000};
  auto* camera = t.Node("Camera")->AddComponent<Camera>();
  // At a depth of 5 the view reaches 5 up and, with an aspect of 0.5, 2.5 to the side. Pixels
  // count from the bottom left, so the top edge is y = 2000, and the returned z is the depth in
  // front of the camera.
  camera->fieldOfView = 90;  // tan(45°) = 1: the top edge is as high as it is far
  EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);

  ExpectNear(camera->ProjectToScreen({0, 0, 7}), {500, 1000, 7}, "ahead: the centre");
  ExpectNear(camera->ProjectToScreen({0, 5, 5}), {500, 2000, 5}, "top edge");
  ExpectNear(camera->ProjectToScreen({2.5f, 0, 5}), {1000, 1000, 5}, "+x is right (half as wide)");
  EXPECT_LT(camera->ProjectToScreen({0, 0, -3}).z, 0.0f) << "behind";

  camera->GetNode().SetPosition({1, 2, 3});
  camera->GetNode().SetEulerAngles({30, 40, 0});
  // Round trip from a moved and turned camera: a point 20 units along the ray through a pixel must
  // project back onto that pixel.
  for (const glm::vec2 pixel : {glm::vec2(500, 1000), glm::vec2(10, 1900), glm::vec2(990, 5)}) {
    const Ray ray = camera->RayThroughPixel(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const glm::vec3 back = camera->ProjectToScreen(ray.origin + ray.direction * 20.0f);
    EXPECT_NEAR(back.x, pixel.x, 0.05f);
    EXPECT_NEAR(back.y, pixel.y, 0.05f);
  }
  ExpectNear(camera->RayThroughPixel({500, 1000}).direction, camera->GetNode().Forward(),
             "centre ray");

  // A point one unit ahead of the camera must land at z = +1 in view space, not the -1 of a
  // right-handed view.
  const glm::vec4 view = camera->ViewMatrix() *
                         glm::vec4(camera->GetNode().Position() + camera->GetNode().Forward(), 1);
  ExpectNear(glm::vec3(view), {0, 0, 1}, "view space looks down +z");
}

}  // namespace
