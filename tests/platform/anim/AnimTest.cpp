/*
 * Steps a small test world to check three components: the Animator's clips, parameters and state
 * time, the BlendShapes' weights, and the ParticleEffect's run and stop report. Both time-driven
 * ones follow game time, so the tests change the time scale as well as the number of frames.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/BlendShapes.h"
#include "platform/anim/ParticleEffect.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    anim = t.Node("Coin")->AddComponent<Animator>();
    // Names and lengths are paired by index. Money appears twice, with 0.5 and 9, to show which
    // one wins, and the fourth name has no length to pair with.
    anim->clipNames = {"Idle", "Money", "Money", "NoLength"};
    anim->clipLengths = {2.0f, 0.5f, 9.0f};
  }
  test::TestWorld t;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ClipLengthsByExactNameFirstMatchWins) {
  EXPECT_FLOAT_EQ(anim->ClipLength("Money"), 0.5f);
  EXPECT_FLOAT_EQ(anim->ClipLength("Idle"), 2.0f);
  EXPECT_FLOAT_EQ(anim->ClipLength("money"), 0.0f);
  EXPECT_FLOAT_EQ(anim->ClipLength("NoLength"), 0.0f) << "a name without a length";
}

TEST_F(AnimatorTest, IntegerParametersDefaultToZero) {
  EXPECT_EQ(anim->GetInteger("Status"), 0);
  anim->SetInteger("Status", 3);
  anim->SetInteger("Other", 7);
  anim->SetInteger("Status", 8);
  EXPECT_EQ(anim->GetInteger("Status"), 8);
  EXPECT_EQ(anim->GetInteger("Other"), 7);
}

TEST_F(AnimatorTest, StateTimeAdvancesInGameTimeWhileEnabled) {
  anim->Play("Money", 0, 0.2f);
  EXPECT_EQ(anim->CurrentState(), "Money");
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.2f);
  // 0.25 s is half of the clip, added to the start at 0.2. The next 30 frames add one whole
  // length, giving 1.7.
  t.StepFrames(15);  // 0.25 s of a 0.5 s clip
  EXPECT_NEAR(anim->NormalizedTime(), 0.7f, 1e-4f);
  t.StepFrames(30);
  EXPECT_NEAR(anim->NormalizedTime(), 1.7f, 1e-4f) << "keeps counting past the end";

  t.world.GetTime().timeScale = 2;
  // At double speed 15 frames count as 0.5 s, one more whole length.
  t.StepFrames(15);
  EXPECT_NEAR(anim->NormalizedTime(), 2.7f, 1e-4f);
  t.world.GetTime().timeScale = 1;

  anim->SetEnabled(false);
  t.StepFrames(30);
  EXPECT_NEAR(anim->NormalizedTime(), 2.7f, 1e-4f) << "switched off: held";
  anim->SetEnabled(true);

  anim->Play("Idle", 1);
  // Idle lasts 2 s, so 0.5 s on layer 1 gives 0.25. Layer 0 still holds Money.
  t.StepFrames(30);
  EXPECT_EQ(anim->CurrentState(0), "Money") << "layers are independent";
  EXPECT_NEAR(anim->NormalizedTime(1), 0.25f, 1e-4f);
  EXPECT_EQ(anim->CurrentState(3), "");

  anim->Play("Missing");
  t.Step();
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.0f) << "a state without a clip is over at once";
}

TEST_F(AnimatorTest, TheDefaultStateStartsUnlessSomethingWasPlayedFirst) {
  // Set after the component is added but before the first step, which is when the default state
  // starts.
  anim->defaultState = "Idle";
  t.Step();
  EXPECT_EQ(anim->CurrentState(), "Idle");

  auto* other = t.Node("Other")->AddComponent<Animator>();
  other->defaultState = "Idle";
  other->Play("Money");
  t.Step();
  EXPECT_EQ(other->CurrentState(), "Money");
}

TEST(BlendShapesTest, WeightsAreClampedAndGrowByIndex) {
  test::TestWorld t;
  auto* mesh = t.Node("Content")->AddComponent<BlendShapes>();
  EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 0);
  mesh->SetBlendShapeWeight(2, 55);
  mesh->SetBlendShapeWeight(0, 140);
  mesh->SetBlendShapeWeight(-1, 10);
  // Writing index 2 first filled the lower ones with 0, 140 was cut to 100, and the negative index
  // was ignored.
  EXPECT_EQ(mesh->weights, (std::vector<float>{100, 0, 55}));
  mesh->SetBlendShapeWeight(2, -5);
  EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(2), 0);
  EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(9), 0);
}

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() {
    // The node is staged so that the duration and the callback are in place before Unstage shows
    // it and the effect begins to play.
    node = t.world.CreateStagedNode("Smoke");
    effect = node->AddComponent<ParticleEffect>();
    effect->duration = 0.5f;
    effect->onStopped = [this] { ++stops; };
    t.world.Unstage(node);
  }
  test::TestWorld t;
  Node* node = nullptr;
  ParticleEffect* effect = nullptr;
  int stops = 0;
};

TEST_F(ParticleTest, PlaysForItsDurationInGameTimeThenReportsOnce) {
  EXPECT_TRUE(effect->IsPlaying()) << "plays when shown";
  // 29 frames are about 0.483 s and two more make 0.517 s, so the checks fall on either side of
  // 0.5 s and not on the edge itself.
  t.StepFrames(29);
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_EQ(stops, 0);
  t.StepFrames(2);
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_EQ(stops, 1);
  t.Step(1.0);
  EXPECT_EQ(stops, 1);

  t.world.GetTime().timeScale = 0;
  effect->Play();
  t.Step(2.0);
  EXPECT_TRUE(effect->IsPlaying()) << "game time stopped";
}

TEST_F(ParticleTest, StopReportsHidingDoesNotAndShowingPlaysAgain) {
  effect->loop = true;
  // Six times the duration: a looping effect never ends by itself and so reports nothing until
  // Stop.
  t.Step(3.0);
  EXPECT_TRUE(effect->IsPlaying());
  effect->Stop();
  // The second Stop finds nothing playing and must not report again.
  effect->Stop();
  EXPECT_EQ(stops, 1);

  effect->Play();
  node->SetActive(false);
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_EQ(stops, 1);
  node->SetActive(true);
  EXPECT_TRUE(effect->IsPlaying());
  // Showing the node starts the effect from the beginning; it does not resume where hiding cut it
  // off.
  EXPECT_FLOAT_EQ(effect->Elapsed(), 0);
}

TEST_F(ParticleTest, AStoppedCallbackMayHideItsOwnNode) {
  // What pooled effects do: hide themselves when done, and play again when respawned.
  effect->onStopped = [this] {
    ++stops;
    // This runs while the effect is reporting its end, so the effect must cope with being switched
    // off from inside its own callback.
    node->SetActive(false);
  };
  t.Step(1.0);
  EXPECT_FALSE(node->ActiveSelf());
  EXPECT_EQ(stops, 1);
  node->SetActive(true);
  t.Step(1.0);
  EXPECT_EQ(stops, 2);
}

}  // namespace
