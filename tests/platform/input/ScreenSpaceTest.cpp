/*
 * Checks the conversions from window pixels to canvas units and to a rect's anchored position. The
 * fixture supplies a world with the UI system and one canvas. Tests set the window size and step
 * the world so that layout follows it, then convert a pixel and compare.
 */
#include <gtest/gtest.h>

#include "platform/input/ScreenSpace.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace test {
namespace {

using platform::RectTransform;

class ScreenSpaceTest : public ::testing::Test {
 protected:
  ScreenSpaceTest() {
    t.world.AddSystem<platform::UiSystem>();
    canvas = t.Node("Hud")->AddComponent<platform::Canvas>();
  }

  TestWorld t;
  platform::Canvas* canvas = nullptr;
};

TEST_F(ScreenSpaceTest, WindowPixelsBecomeCanvasUnitsFromTheCentreAtEveryWindowSize) {
  struct Case {
    int width, height;
    glm::vec2 screen, expected;
  };
  // Each window's height maps to 1920 units. At 1920x1080 the scale is 1080 / 1920 = 0.5625, so
  // the top right pixel, (960, 540) from the centre, becomes (1706.667, 960).
  for (const Case c :
       {Case{1080, 1920, {540, 960}, {0, 0}}, Case{1080, 1920, {1080, 0}, {540, -960}},
        Case{540, 960, {0, 960}, {-540, 960}}, Case{1920, 1080, {1920, 1080}, {1706.667f, 960}}}) {
    t.world.GetScreen() = {c.width, c.height};
    t.Step();
    const glm::vec2 size = platform::ScreenSize(t.world);
    EXPECT_EQ(size, glm::vec2(c.width, c.height));
    const glm::vec2 units = platform::ScreenToCanvas(*canvas, c.screen, size);
    EXPECT_NEAR(units.x, c.expected.x, 1e-3f) << c.width << "x" << c.height;
    EXPECT_NEAR(units.y, c.expected.y, 1e-3f) << c.width << "x" << c.height;
  }
}

TEST_F(ScreenSpaceTest, TheAnchoredPositionForAPixelPutsThePivotThere) {
  t.world.GetScreen() = {540, 960};
  auto* panel = t.Node("Panel", &canvas->GetNode())->AddComponent<RectTransform>();
  panel->SetAnchorMin({1, 0});
  panel->SetAnchorMax({1, 0});  // bottom right, offset and half scale
  panel->SetAnchoredPosition({-300, 200});
  auto* icon = t.Node("Icon", &panel->GetNode())->AddComponent<RectTransform>();
  icon->SetAnchorMin({0, 1});
  icon->SetAnchorMax({0, 1});
  // With the pivot in the lower left corner, the rect's min is the pivot, which the last two
  // checks rely on.
  icon->SetPivot({0, 0});
  t.Step();

  const glm::vec2 target(123, 456);
  icon->SetAnchoredPosition(platform::ScreenToAnchoredPosition(*icon, target));
  // Read before another step, so the setter itself must have placed the node; the later step
  // checks that layout agrees.
  const glm::vec3 at = icon->GetNode().Position();
  EXPECT_NEAR(at.x, target.x, 1e-3f);
  EXPECT_NEAR(at.y, target.y, 1e-3f);
  t.Step();
  EXPECT_NEAR(icon->ScreenRect().min.x, target.x, 1e-3f) << "layout keeps it there";
  EXPECT_NEAR(icon->ScreenRect().min.y, target.y, 1e-3f);
}

}  // namespace
}  // namespace test
