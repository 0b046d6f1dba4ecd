#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace {

using platform::Ease;

struct EaseCase {
  Ease ease;
  float x;
  float expected;
};

// Guards the curves the game's feel depends on, ends included: a wrong constant or a swapped
// branch (InOutQuad at 0.5, the back overshoot) shows here.
TEST(EaseTest, CurvesMatchTheirFormulasAtChosenPoints) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.0f, 0.0f},
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::Linear, 1.0f, 1.0f},
      {Ease::Flash, 0.0f, 0.0f},
      {Ease::Flash, 0.6f, 0.6f},
      {Ease::Flash, 1.0f, 1.0f},
      {Ease::OutQuad, 0.0f, 0.0f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 1.0f, 1.0f},
      {Ease::InOutQuad, 0.0f, 0.0f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InOutQuad, 1.0f, 1.0f},
      // InBack dips below 0 first: x²((s+1)x − s) with s = 1.70158.
      {Ease::InBack, 0.0f, 0.0f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::InBack, 1.0f, 1.0f},
      // OutBack overshoots past 1 before settling.
      {Ease::OutBack, 0.0f, 0.0f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBack, 0.8f, 1.0464506f},
      {Ease::OutBack, 1.0f, 1.0f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutSine, 1.0f, 1.0f},
      {Ease::InSine, 0.0f, 0.0f},
      {Ease::InOutBack, 1.0f, 1.0f},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(platform::Evaluate(c.ease, c.x), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.x;
  }
}

}  // namespace
