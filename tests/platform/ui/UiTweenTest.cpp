#include <gtest/gtest.h>

#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"
#include "support/TestWorld.h"

namespace {

using platform::Ease;
using platform::Image;
using platform::UiTween;

class UiTweenTest : public ::testing::Test {
 protected:
  UiTweenTest() { t.world.AddSystem<platform::TweenSystem>(); }

  test::TestWorld t;
};

// Faults: a fill overshooting past full with an overshooting ease; a paused fill still
// completing (a pad's ring must not start the payment once the player has left).
TEST_F(UiTweenTest, FillIsClampedAndAPausedFillNeverCompletes) {
  Image* ring = t.Node("Progress")->AddComponent<Image>();
  ring->SetFillAmount(0.0f);
  bool paid = false;
  auto fill =
      UiTween::Fill(*ring, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { paid = true; });
  t.Step(0.4);
  EXPECT_LE(ring->FillAmount(), 1.0f);
  fill.Pause();
  UiTween::Fill(*ring, 0.0f, 0.1f).SetEase(Ease::Flash);
  t.Step(1.0);
  EXPECT_FALSE(paid);
  EXPECT_EQ(ring->FillAmount(), 0.0f);
}

// Fault: a fade writing the whole colour back and losing a tint set meanwhile.
TEST_F(UiTweenTest, FadeChangesOnlyTheAlphaOfATextOrImage) {
  auto* label = t.Node("GetMoney")->AddComponent<platform::Text>();
  label->color = {1, 1, 1, 0};
  UiTween::Fade(*label, 1.0f, 0.2f).SetEase(Ease::Linear);
  t.Step(0.1);
  label->color.r = 0.25f;
  t.Step(0.1);
  EXPECT_FLOAT_EQ(label->color.a, 1.0f);
  EXPECT_FLOAT_EQ(label->color.r, 0.25f);
}

// Fault: an anchored-x tween dragging the y of the anchored position along.
TEST_F(UiTweenTest, AnchorMoveXLeavesY) {
  auto* rect = t.Node("Bg")->AddComponent<platform::RectTransform>();
  rect->SetAnchoredPosition({0, 40});
  UiTween::AnchorMoveX(*rect, 120.0f, 0.25f);
  t.Step(0.3);
  EXPECT_NEAR(rect->AnchoredPosition().x, 120.0f, 1e-3f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 40.0f, 1e-3f);
}

}  // namespace
