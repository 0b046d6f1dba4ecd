/*
 * Loads a scene from JSON text and checks that the animation components take their fields from it
 * and then behave by them. The component types are registered first, the scene builder is called
 * by LoadScene, and the nodes are found by name and stepped.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/BlendShapes.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/PoseMotion.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

TEST(AnimSceneTest, StandInsComeFromSceneFiles) {
  test::TestWorld t;
  // Comes before the load because the scene text refers to the components by type name.
  RegisterAnimComponents(t.world.Components());
  const char* scene = R"({"roots": [{"name": "Coin", "components": [
    {"type": "Animator", "clipNames": ["Idle", "Money"], "clipLengths": [1.5, 0.4],
     "defaultState": "Idle", "speed": 2},
    {"type": "BlendShapes", "weights": [30]},
    {"type": "ParticleEffect", "duration": 0.25, "loop": false, "playOnEnable": false}]},
    {"name": "Figure", "components": [{"type": "Animator"},
      {"type": "PoseMotion", "parameter": "Pose", "bodyParts": ["Upper/Torso"], "leftArm": "",
       "sitStates": [9], "sitBodyOffset": [0, -0.5, 0], "blendTime": 0}],
     "children": [{"name": "Upper", "children": [{"name": "Torso", "position": [0, 1, 0]}]}]}]})";
  t.world.RegisterScene("S",
                        [scene](World& w) { return w.Files().BuildSceneText(scene, "scenes/S"); });
  const auto errors = t.world.LoadScene("S");
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  Node* coin = t.world.Find("Coin");
  auto* anim = coin->GetComponent<Animator>();
  EXPECT_FLOAT_EQ(anim->ClipLength("Money"), 0.4f);
  t.StepFrames(9);  // 0.15 s at speed 2 of a 1.5 s clip
  EXPECT_EQ(anim->CurrentState(), "Idle");
  // 9 frames are 0.15 s, doubled by the speed to 0.3 s, which is 0.2 of the 1.5 s clip.
  EXPECT_NEAR(anim->NormalizedTime(), 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(coin->GetComponent<BlendShapes>()->GetBlendShapeWeight(0), 30);
  auto* effect = coin->GetComponent<ParticleEffect>();
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_FLOAT_EQ(effect->duration, 0.25f);

  Node* figure = t.world.Find("Figure");
  figure->GetComponent<Animator>()->SetInteger("Pose", 9);
  t.Step();
  // The torso rests at height 1 and the scene's seat offset is -0.5. State 9 is a seat only
  // because the scene lists it, and a blend time of 0 gets there in one step.
  EXPECT_FLOAT_EQ(figure->Find("Upper/Torso")->LocalPosition().y, 0.5f)
      << "seated at once by its own numbers";
  EXPECT_EQ(figure->GetComponent<PoseMotion>()->leftArm, "");
}

}  // namespace
