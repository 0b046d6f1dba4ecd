/*
 * Checks small helpers that the rest of the game shares, from paths and random draws to time texts
 * and canvas positions. Those that work on plain values are called directly; those that need a
 * camera, a canvas, a device or an animator get a small world. The canvas mapping is compared with
 * the camera's own projection, so that test does not depend on worked-out pixel numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/Utils.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/device/Device.h"
#include "platform/device/UtcClock.h"
#include "platform/random/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

using game::Utils;

TEST(UtilsTest, CreatePathEndsExactlyAtTheTargetAndSkipsTheStart) {
  const glm::vec3 a(0, 0, 0), b(4, 0, 2);
  const auto one = Utils::CreatePath(a, b, 3.0f, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], b) << "a one-point path is the end point";
  EXPECT_TRUE(Utils::CreatePath(a, b, 3.0f, 0).empty());
  // Start and end coincide and the height is 0, so five exact copies of a are expected; the
  // comparison has no tolerance.
  const auto still = Utils::CreatePath(a, a, 0.0f, 5);
  EXPECT_EQ(still, std::vector<glm::vec3>(5, a));
  const auto arc = Utils::CreatePath(a, b, 2.0f, 20);
  ASSERT_EQ(arc.size(), 20u);
  EXPECT_EQ(arc.back(), b);
  // The path leaves out the start and ends on the target, so index 9 is point 10 of 20, halfway
  // along. Both ends have y = 0, which leaves height / 2 = 1 for the apex.
  EXPECT_NEAR(arc[9].y, 1.0f, 1e-5f) << "the apex is height/2 above the chord's midpoint";
}

TEST(UtilsTest, RandomSequenceIsAPermutationOfTheRange) {
  // The fixed seed makes the 150 sequences drawn below the same on every run.
  platform::Random random(7);
  struct Case {
    int start, total, count;
  };
  // total is the exclusive upper end, not the number of values: {2, 5, 3} draws from 2, 3 and 4
  // and takes them all, while {0, 10, 4} takes only part of its range.
  for (const Case c : {Case{0, 5, 5}, Case{2, 5, 3}, Case{0, 10, 4}}) {
    for (int trial = 0; trial < 50; ++trial) {
      auto seq = Utils::GetRandomSequence(c.start, c.total, c.count, random);
      ASSERT_EQ(static_cast<int>(seq.size()), c.count);
      // Sorting puts equal values side by side for adjacent_find, and makes front and back the
      // smallest and largest.
      std::sort(seq.begin(), seq.end());
      EXPECT_TRUE(std::adjacent_find(seq.begin(), seq.end()) == seq.end()) << "no repeats";
      EXPECT_GE(seq.front(), c.start);
      EXPECT_LT(seq.back(), c.total);
      // A draw as long as its range, without repeats and within the limits, must hold every value,
      // so its smallest is start.
      if (c.count == c.total - c.start) {
        EXPECT_EQ(seq.front(), c.start) << "full permutation";
      }
    }
  }
}

TEST(UtilsTest, FormatMinutesTime) {
  // Seconds are cut off rather than rounded, and minutes do not carry into hours: 59.9 gives
  // 00:59, 605.5 is 10 minutes and 5.5 seconds and gives 10:05, and 3600 gives 60:00.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "00:00"}, {59.9f, "00:59"}, {80.0f, "01:20"}, {3600.0f, "60:00"}, {605.5f, "10:05"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(Utils::FormatMinutesTime(seconds), text) << seconds;
}

TEST(UtilsTest, SameDayIgnoresTheTimeButNotTheMonth) {
  using platform::UtcDateTime;
  EXPECT_TRUE(
      Utils::IsOneDay(UtcDateTime{2026, 3, 9, 0, 0, 0}, UtcDateTime{2026, 3, 9, 23, 59, 59}));
  // Year and day of the month agree here and only the month differs, so comparing the day number
  // alone would wrongly call them one day. The last pair does the same for the year.
  EXPECT_FALSE(Utils::IsOneDay(UtcDateTime{2026, 3, 9}, UtcDateTime{2026, 4, 9}));
  EXPECT_FALSE(Utils::IsOneDay(UtcDateTime{2026, 3, 9, 23, 59, 59}, UtcDateTime{2026, 3, 10}))
      << "the next day of the month is a new day";
  EXPECT_FALSE(Utils::IsOneDay(UtcDateTime{2025, 3, 9}, UtcDateTime{2026, 3, 9}));
}

TEST(UtilsTest, AWorldPointMapsToWhereItShowsOnTheCanvas) {
  test::TestWorld t;
  t.world.AddSystem<platform::UiSystem>();
  t.world.GetScreen() = {540, 960};
  platform::Node* cam = t.Node("Main Camera");
  // The helper is passed only the canvas and the point, so the tag marks which camera is the main
  // one.
  cam->SetTag("MainCamera");
  cam->AddComponent<platform::Camera>();
  cam->SetLocalPosition({0, 10, -10});
  // Aimed at the origin, so that point projects to the middle of the screen, which must come out
  // as (0, 0) on the canvas.
  cam->LookAt({0, 0, 0});
  platform::Node* canvas = t.Node("Canvas");
  canvas->AddComponent<platform::RectTransform>();
  canvas->AddComponent<platform::Canvas>();
  t.Step();
  const glm::vec2 centre = Utils::WoldToUiPos(*canvas, {0, 0, 0});
  EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
  const glm::vec2 right = Utils::WoldToUiPos(*canvas, {2, 0, 0});
  EXPECT_GT(right.x, 0.0f) << "+x shows to the right";

  // A HUD icon anchored at the canvas centre at that position covers the point on screen, as
  // the money icons that fly from a coin to the wallet need. Canvas units are not pixels here.
  platform::Node* icon = t.Node("Icon", canvas);
  auto* iconRect = icon->AddComponent<platform::RectTransform>();
  const platform::Camera& camera = *cam->GetComponent<platform::Camera>();
  for (const glm::vec3 point : {glm::vec3(2, 0, 0), glm::vec3(-3, 0, 4), glm::vec3(1, 1, -5)}) {
    iconRect->SetAnchoredPosition(Utils::WoldToUiPos(*canvas, point));
    // The world steps between setting the position and reading the rectangle, so that a frame has
    // run with the icon in its new place.
    t.Step();
    const platform::Rect shown = iconRect->ScreenRect();
    // The pixel is reached by two routes: through the canvas position and the icon's layout, and
    // straight through the camera. If the helper returned pixels instead of canvas units, the two
    // would not meet.
    const glm::vec2 pixel = glm::vec2(camera.ProjectToScreen(point));
    EXPECT_NEAR(shown.Center().x, pixel.x, 0.01f) << point.x << "," << point.y << "," << point.z;
    EXPECT_NEAR(shown.Center().y, pixel.y, 0.01f) << point.x << "," << point.y << "," << point.z;
  }
}

TEST(UtilsTest, NetworkAndClipLengthsComeFromThePlatform) {
  test::TestWorld t;
  EXPECT_FALSE(Utils::IsNetworkReachability(t.world)) << "no device, no network";
  platform::FixedDevice device;
  t.world.Provide<platform::Device>(device);
  EXPECT_TRUE(Utils::IsNetworkReachability(t.world));
  // Changed after the device was provided, so the helper has to ask it on each call and not keep
  // its first answer.
  device.networkReachable = false;
  EXPECT_FALSE(Utils::IsNetworkReachability(t.world));

  auto* animator = t.Node("Figure")->AddComponent<platform::Animator>();
  // Names and lengths are matched by index. "Pay" stands at 1 and 2, so the first match gives 2.5
  // and not 9; a name that is not in the list gives 0.
  animator->clipNames = {"Walk", "Pay", "Pay"};
  animator->clipLengths = {1.0f, 2.5f, 9.0f};
  EXPECT_FLOAT_EQ(Utils::GetAnimationLengthByName(*animator, "Pay"), 2.5f) << "the first match";
  EXPECT_FLOAT_EQ(Utils::GetAnimationLengthByName(*animator, "pay"), 0.0f) << "names are exact";
}

}  // namespace
