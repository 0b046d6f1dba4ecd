/*
 * Drives the on-screen joystick with simulated touches and keys and checks the knob's position,
 * its touch state and the visibility of knob and base. Each input is queued on the test world and
 * takes effect at the next step, in which the player also answers a release by setting the state
 * back to Default. Positions are compared in window pixels, mostly relative to the touch or to the
 * joystick's rest place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/MainScene.h"
#include "platform/ui/Image.h"

namespace {

using game::ConfigEnum;

// A point of the touch area well away from the joystick's rest place, window pixels.
constexpr glm::vec2 Touch{300.0f, 800.0f};

// The node must carry an Image, since the component is used without a check.
float Alpha(const platform::Node& node) { return node.GetComponent<platform::Image>()->color.a; }

glm::vec2 KnobAt(const game::DragController& knob) { return glm::vec2(knob.GetNode().Position()); }

// Notes the touch state after the UI handled each frame's input, before the player's step.
struct StateWatch : platform::System {
  // Must be set before the first step after the system is added, because OnInput reads through it.
  const game::DragController* knob = nullptr;
  std::vector<ConfigEnum> seen;
  void OnInput(platform::World&) override {
    // Stores changes only, so a state that lasts several frames appears once.
    if (seen.empty() || seen.back() != knob->downType) seen.push_back(knob->downType);
  }
};

// The scene is declared first because the two references below are taken from it during
// construction. Each test gets a fresh scene.
struct JoystickTest : ::testing::Test {
  test::MainScene scene;
  game::DragController& knob = scene.Knob();
  platform::Node& base = scene.Node("Canvas/Joystick/RemoteBg");
};

TEST_F(JoystickTest, RestsInvisibleAtTheBottomWithTheBaseRadius) {
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  EXPECT_EQ(knob.downType, ConfigEnum::Default);
  EXPECT_FLOAT_EQ(knob.maxRadius, 150.0f) << "half the base's width";
  EXPECT_EQ(scene.Rest(), glm::vec2(540.0f, 340.0f));
  EXPECT_EQ(Alpha(base), 0.0f);
  EXPECT_EQ(Alpha(knob.GetNode()), 0.0f);
}

TEST_F(JoystickTest, AFingerDragPullsTheKnobFromWhereItTouched) {
  struct Case {
    const char* name;
    glm::vec2 to;        // finger, relative to the touch
    glm::vec2 expected;  // knob, relative to the touch
  };
  // The rim is 150 from the centre. A pull of (60, -80) is 100 long and stays as it is; (400, 300)
  // is 500 long and is scaled by 150 / 500 to (120, 90).
  const Case cases[] = {
      {"inside the base the knob is under the finger", {60, -80}, {60, -80}},
      {"beyond the rim it stops at the rim, towards the finger", {400, 300}, {120, 90}},
      {"straight down past the rim", {0, -700}, {0, -150}},
  };
  // The cases share one scene, so the checks after each release also prove that the next case
  // starts from rest.
  for (const Case& c : cases) {
    scene.t.PointerDown(Touch.x, Touch.y);
    scene.t.Step();
    EXPECT_EQ(knob.downType, ConfigEnum::Down) << c.name;
    EXPECT_EQ(glm::vec2(base.Position()), Touch) << c.name << ": the base comes under the finger";
    EXPECT_FLOAT_EQ(Alpha(base), 0.7f) << c.name;
    EXPECT_FLOAT_EQ(Alpha(knob.GetNode()), 0.7f) << c.name << ": the knob shows with its base";
    scene.t.PointerMove(Touch.x + c.to.x, Touch.y + c.to.y);
    scene.t.Step();
    EXPECT_EQ(knob.downType, ConfigEnum::Move) << c.name;
    const glm::vec2 at = KnobAt(knob) - Touch;
    EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.name;
    EXPECT_NEAR(knob.Horizontal(), c.expected.x, 1e-3f)
        << c.name << ": canvas units are pixels here";
    EXPECT_NEAR(knob.Vertical(), c.expected.y, 1e-3f) << c.name;

    scene.t.PointerUp(Touch.x + c.to.x, Touch.y + c.to.y);
    scene.t.Step();
    EXPECT_EQ(glm::vec2(base.Position()), scene.Rest()) << c.name << ": the base goes back";
    EXPECT_EQ(KnobAt(knob), scene.Rest()) << c.name << ": the knob is centred on it";
    EXPECT_EQ(Alpha(base), 0.0f) << c.name << ": the drag's end hides the joystick";
    EXPECT_EQ(Alpha(knob.GetNode()), 0.0f) << c.name << ": the knob as well";
    EXPECT_EQ(knob.downType, ConfigEnum::Default) << c.name << ": the player handled the release";
  }
}

TEST_F(JoystickTest, ATapWithoutMovingStopsOnceAndLeavesTheJoystickShown) {
  // Within one step the state can pass through Up and end as Default, so reading it after the step
  // would miss the release; the watch catches it in between.
  auto& states = *scene.t.world.AddSystem<StateWatch>();
  states.knob = &knob;
  game::PlayerManager& player = scene.Player();
  scene.t.PointerDown(Touch.x, Touch.y);
  scene.t.Step();
  EXPECT_EQ(player.anim->GetInteger("Status"), static_cast<int>(game::RoleAnimStatus::NormalIdle))
      << "a finger that is down but has not moved does not walk";
  scene.t.PointerUp(Touch.x, Touch.y);
  scene.t.Step();
  EXPECT_EQ(states.seen, (std::vector<ConfigEnum>{ConfigEnum::Down, ConfigEnum::Up}))
      << "the touch's states as the player's next step finds them";
  EXPECT_EQ(knob.downType, ConfigEnum::Default) << "the player stopped";
  EXPECT_EQ(glm::vec2(base.Position()), scene.Rest());
  EXPECT_FLOAT_EQ(Alpha(base), 0.7f) << "no drag ended: the pressed look stays";

  // Puts the player into the run animation with no finger down. If the old release were handled
  // again during the next half second, the status would fall back to idle.
  player.SwitchAnim(game::RoleAnimStatus::NormalRun);
  scene.t.Step(0.5);
  EXPECT_EQ(player.anim->GetInteger("Status"), 1) << "one release stops the player once";
}

TEST_F(JoystickTest, StopWhileTheFingerIsDownReleasesAndCentres) {
  scene.t.PointerDown(Touch.x, Touch.y);
  // Press and move are both queued before a single step, so the state is already Move when that
  // step ends.
  scene.t.PointerMove(Touch.x + 100, Touch.y + 40);
  scene.t.Step();
  ASSERT_EQ(knob.downType, ConfigEnum::Move);
  knob.Stop();
  // No step follows Stop, so the player has not yet turned Up into Default.
  EXPECT_EQ(knob.downType, ConfigEnum::Up);
  EXPECT_EQ(glm::vec2(knob.GetNode().LocalPosition()), glm::vec2(0.0f)) << "centred on the base";
  EXPECT_EQ(Alpha(knob.GetNode()), 0.0f);
  EXPECT_EQ(Alpha(base), 0.0f);
}

TEST_F(JoystickTest, ATouchOnTheKnobDragsItAroundTheRestPosition) {
  const glm::vec2 rest = scene.Rest();
  // Ten pixels off centre still hits the knob, and the offset shows which point later moves are
  // measured from.
  scene.t.PointerDown(rest.x + 10, rest.y);
  scene.t.Step();
  EXPECT_FLOAT_EQ(Alpha(knob.GetNode()), 0.7f) << "pressed";
  scene.t.PointerUp(rest.x + 10, rest.y);
  scene.t.Step();
  EXPECT_EQ(Alpha(knob.GetNode()), 0.0f) << "a tap on the knob ends released";
  EXPECT_EQ(Alpha(base), 0.0f) << "a tap on the knob ends released";

  scene.t.PointerDown(rest.x + 10, rest.y);
  scene.t.Step();
  EXPECT_EQ(knob.downType, ConfigEnum::Down);
  EXPECT_EQ(glm::vec2(base.Position()), rest) << "the base stays put";
  scene.t.PointerMove(rest.x, rest.y + 400);
  scene.t.Step();
  // From rest the pull is (0, 400), cut to (0, 150). Measured from the touch it would be (-10,
  // 400) and the knob would lean to the left.
  EXPECT_EQ(KnobAt(knob), rest + glm::vec2(0.0f, 150.0f)) << "from the rest position, clamped";
  scene.t.PointerMove(rest.x + 400, rest.y);
  scene.t.Step();
  // From rest the pull is (400, 0), cut to (150, 0). Measured from the knob's last place, 150
  // higher or lower, it would slant.
  EXPECT_EQ(KnobAt(knob), rest + glm::vec2(150.0f, 0.0f))
      << "every move is measured from the rest position, not from where the knob is";
  scene.t.PointerUp(rest.x + 400, rest.y);
  scene.t.Step();
  EXPECT_EQ(KnobAt(knob), rest);
  EXPECT_EQ(Alpha(knob.GetNode()), 0.0f) << "a touch on the knob ends released";
}

TEST_F(JoystickTest, KeysPushTheSameKnobAndLettingGoStops) {
  const glm::vec2 rest = scene.Rest();
  scene.t.KeyDown(platform::Key::W);
  scene.t.KeyDown(platform::Key::D);
  scene.t.Step();
  EXPECT_EQ(knob.downType, ConfigEnum::Move);
  const glm::vec2 at = KnobAt(knob) - rest;
  // W and D together give equal parts on both axes: 150 / sqrt(2) is about 106.07 each, which is
  // 150 along the diagonal.
  EXPECT_NEAR(at.x, 150.0f / std::sqrt(2.0f), 1e-3f) << "diagonal keys: to the rim at 45 degrees";
  EXPECT_NEAR(at.y, 150.0f / std::sqrt(2.0f), 1e-3f);
  EXPECT_FLOAT_EQ(Alpha(base), 0.7f) << "shown while the keys steer";
  scene.t.KeyUp(platform::Key::W);
  scene.t.KeyUp(platform::Key::D);
  scene.t.Step(2 * test::TestWorld::Frame);
  EXPECT_EQ(knob.downType, ConfigEnum::Default) << "released, and the player stopped";
  EXPECT_EQ(KnobAt(knob), rest);
  EXPECT_EQ(Alpha(base), 0.0f);
}

TEST_F(JoystickTest, AFingerOnTheJoystickWinsOverKeys) {
  struct Case {
    const char* name;
    glm::vec2 drag;  // finger, relative to the touch
    ConfigEnum state;
  };
  const Case cases[] = {
      {"a finger dragging still steers", {-100, 0}, ConfigEnum::Move},
      {"a finger just pressed keeps the knob under it", {0, 0}, ConfigEnum::Down},
  };
  for (const Case& c : cases) {
    scene.t.PointerDown(Touch.x, Touch.y);
    // With no drag no move is sent at all, so the state remains Down for the second case.
    if (c.drag != glm::vec2(0.0f)) scene.t.PointerMove(Touch.x + c.drag.x, Touch.y + c.drag.y);
    scene.t.Step();
    scene.t.KeyDown(platform::Key::W);
    scene.t.Step();
    // The drag of 100 is inside the rim, so the knob must sit exactly under the finger; any push
    // from W would show as a shift.
    EXPECT_EQ(KnobAt(knob), Touch + c.drag) << c.name;
    EXPECT_EQ(knob.downType, c.state) << c.name;
    // Key and finger are both let go before the step, so the next case begins with neither held.
    scene.t.KeyUp(platform::Key::W);
    scene.t.PointerUp(Touch.x + c.drag.x, Touch.y + c.drag.y);
    scene.t.Step();
  }
}

}  // namespace
