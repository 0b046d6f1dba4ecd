/*
 * Loads a scene whose virtual camera names its target by node name, then lets the camera brain run
 * one frame and checks that the main camera has taken over the authored view. The component types
 * are registered before the scene text is built.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraComponents.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

TEST(CameraSceneTest, VirtualCamerasComeFromSceneFilesWithTheirTargets) {
  test::TestWorld t;
  RegisterCameraComponents(t.world.Components());
  const char* scene = R"({"roots": [
    {"name": "Player", "position": [3, 0, 0]},
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 50}]},
    {"name": "PlayerCamera", "components": [{"type": "VirtualCamera", "priority": 7,
      "follow": "Player", "followOffset": [0, 17, -17], "fieldOfView": 35}]}
  ]})";
  t.world.RegisterScene("S",
                        [scene](World& w) { return w.Files().BuildSceneText(scene, "scenes/S"); });
  const auto errors = t.world.LoadScene("S");
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  auto* brain = t.world.AddSystem<CameraBrain>(t.world);
  // One step is enough, because the first live camera is cut to, not blended.
  t.Step();
  ASSERT_TRUE(brain->LiveCamera());
  EXPECT_EQ(brain->LiveCamera()->priority, 7);
  // The player's (3, 0, 0) plus the follow offset (0, 17, -17).
  EXPECT_EQ(t.world.Find("Main Camera")->Position(), glm::vec3(3, 17, -17));
  EXPECT_FLOAT_EQ(brain->MainCamera()->fieldOfView, 35);
}

}  // namespace
