/*
 * Plays the main scene frame by frame and checks which virtual camera is live, where it sits and
 * how fast the game clock runs. The tests ask the game manager for a camera, step the world so
 * that its timers can run, then ask the camera brain which one it shows. A switch to the player or
 * staff camera takes effect 0.2 s of game time after the request, while the counter's close-up is
 * live by the next frame. The switch cases therefore start from the close-up and count frames from
 * there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/MainScene.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"

namespace {

using platform::VirtualCamera;

// The two switch requests as plain calls, for tables of cases.
using Request = void (*)(game::GameManager&);
void AskForPlayer(game::GameManager& manager) { manager.SwitchPlayerCamera(); }
void AskForStaff(game::GameManager& manager) { manager.SwitchStaffCamera(); }

// The order of the members matters: `manager` and `brain` are references into `scene`, so the
// scene has to be built before them. gtest builds a new fixture for each test, so a changed time
// scale or camera offset does not reach the next one.
struct CameraTest : ::testing::Test {
  test::MainScene scene;
  game::GameManager& manager = scene.Manager();
  platform::CameraBrain& brain = *scene.t.world.GetSystem<platform::CameraBrain>();

  [[nodiscard]] VirtualCamera* Live() const { return brain.LiveCamera(); }
};

TEST_F(CameraTest, ThePlayerCameraFollowsFromHighBehind) {
  EXPECT_EQ(Live(), manager.playerCamera.Get()) << "live from the start";
  EXPECT_EQ(manager.playerCamera->followOffset, glm::vec3(0, 17, -17));
  // The pointer is pressed and dragged but not lifted, so the player is still walking when the
  // positions are compared; a camera trailing behind would miss the 1e-3 tolerance.
  scene.t.PointerDown(300, 800);
  scene.t.PointerMove(300, 900);
  scene.t.Step(1.0);
  const glm::vec3 player = scene.Player().GetNode().Position();
  const glm::vec3 camera = brain.MainCamera()->GetNode().Position();
  EXPECT_NEAR(glm::length(camera - (player + glm::vec3(0, 17, -17))), 0.0f, 1e-3f)
      << "the main camera keeps (0, 17, -17) from the walking player";
}

TEST_F(CameraTest, ThePanelOverThePlayerFacesTheCameraAsItTurns) {
  platform::Node& panel = *scene.Player().canvas;
  // Two different drags give the player two headings. The release and the single frame at the end
  // of each round let the next press start a new drag.
  for (const glm::vec2 drag : {glm::vec2(100, 0), glm::vec2(-30, -100)}) {
    scene.t.PointerDown(300, 800);
    scene.t.PointerMove(300 + drag.x, 800 + drag.y);
    scene.t.Step(1.0);
    // Directions are compared, not places: the panel has to lie parallel to the camera's view,
    // which is not the same as pointing at the camera's position.
    const glm::vec3 camera = brain.MainCamera()->GetNode().Forward();
    EXPECT_NEAR(glm::length(panel.Forward() - camera), 0.0f, 1e-3f)
        << "the player turned, its panel did not";
    scene.t.PointerUp(300, 800);
    scene.t.Step();
  }
}

TEST_F(CameraTest, TwoRequestsWithinTwoTenthsGiveOnlyTheLaterCamera) {
  struct Case {
    const char* name;
    Request first, second;
    VirtualCamera* expected;
  };
  const Case cases[] = {
      {"leaving a counter and entering the desk: only the staff camera", AskForPlayer, AskForStaff,
       manager.staffCamera.Get()},
      {"opening the staff panel and closing it at once: only the player camera", AskForStaff,
       AskForPlayer, manager.playerCamera.Get()},
  };
  for (const Case& c : cases) {
    manager.SetCoffeeCamera(0);  // standing at a counter
    scene.t.Step();
    ASSERT_EQ(Live(), manager.coffeeCamera.Get()) << c.name;
    c.first(manager);
    // Half the wait has passed, so the first request is still pending when the second arrives. If
    // it were kept, its camera would come live about 0.1 s, or 6 frames, into the loop below.
    scene.t.Step(0.1);
    c.second(manager);
    std::vector<VirtualCamera*> seen;
    // 30 frames are 0.5 s, well past the 0.2 s wait. A camera is noted only when it differs from
    // the last one, so the frames shrink to the sequence of cameras, here the close-up and then
    // the expected one.
    for (int frame = 0; frame < 30; ++frame) {
      scene.t.Step();
      if (seen.empty() || seen.back() != Live()) seen.push_back(Live());
    }
    EXPECT_EQ(seen, (std::vector<VirtualCamera*>{manager.coffeeCamera.Get(), c.expected}))
        << c.name << ": the other camera never came in between";
    // A timer left over from either request would take the close-up away within this half second.
    manager.SetCoffeeCamera(0);  // the next counter
    scene.t.Step(0.5);
    EXPECT_EQ(Live(), manager.coffeeCamera.Get())
        << c.name << ": a switch is made once and does not take the camera back later";
  }
}

TEST_F(CameraTest, ASwitchWaitsTwoTenthsAndARepeatDoesNotRestartIt) {
  struct Case {
    const char* name;
    Request request;
    VirtualCamera* expected;
    float timeScale;
    int framesToRepeat, framesToNotYet, framesToLive;  // game time: 1/60 s x the time scale each
  };
  // The frame counts add up. At scale 1, frames 6, 9 and 13 are 0.1, 0.15 and 0.217 s. At scale 2,
  // frames 3, 5 and 7 are 0.1, 0.167 and 0.233 s of game time but only 0.117 s of real time, so a
  // timer on real time would still be waiting at the last check.
  const Case cases[] = {
      {"the player camera: asked, asked again at 0.1 s, not yet at 0.15 s, live at 0.22 s",
       AskForPlayer, manager.playerCamera.Get(), 1.0f, 6, 3, 4},
      {"double time counts game seconds: asked again at 0.1, not yet at 0.17, live at 0.23",
       AskForPlayer, manager.playerCamera.Get(), 2.0f, 3, 2, 2},
      {"the staff camera in double time, the same", AskForStaff, manager.staffCamera.Get(), 2.0f, 3,
       2, 2},
  };
  for (const Case& c : cases) {
    scene.t.world.GetTime().timeScale = c.timeScale;
    manager.SetCoffeeCamera(0);
    scene.t.Step();
    c.request(manager);
    scene.t.StepFrames(c.framesToRepeat);
    // If this restarted the wait, the camera would be due at 0.3 s, after the last check at 0.217
    // or 0.233 s.
    c.request(manager);  // asked again: the wait keeps running
    scene.t.StepFrames(c.framesToNotYet);
    EXPECT_EQ(Live(), manager.coffeeCamera.Get()) << c.name << ": too early";
    scene.t.StepFrames(c.framesToLive);
    EXPECT_EQ(Live(), c.expected) << c.name << ": too late";
  }
  EXPECT_EQ(manager.playerCamera->followOffset, glm::vec3(0, 17, -17));
}

TEST_F(CameraTest, TheCloseUpRiseIsClampedToThePlayerCameraHeight) {
  struct Case {
    float target;
    glm::vec3 rise;
  };
  // The rise is limited to 9, so a target of 12 gives 9. Added to the close-up's own height of 8,
  // that makes the 17 of the player camera; z mirrors y throughout.
  for (const Case c : {Case{2, {0, 2, -2}}, Case{8.5f, {0, 8.5f, -8.5f}}, Case{9, {0, 9, -9}},
                       Case{12, {0, 9, -9}}}) {
    manager.SetCoffeeCameraOffset(c.target);
    EXPECT_EQ(manager.addCameraHeight, c.rise) << "target " << c.target;
  }
  manager.SetCoffeeCamera(12);
  EXPECT_EQ(manager.coffeeCamera->followOffset, glm::vec3(0, 17, -17))
      << "at once, at most that high";
  scene.t.Step();
  EXPECT_EQ(Live(), manager.coffeeCamera.Get());
}

TEST_F(CameraTest, TheCloseUpGlidesUpInStepsOfAFrame) {
  manager.SetCoffeeCamera(0);
  ASSERT_EQ(manager.coffeeCamera->followOffset, glm::vec3(0, 8, -8));
  manager.SetCoffeeCameraOffset(2);
  int frames = 0;
  // The numbers fit a rise of 0.035 a frame from 8: 57 frames reach 9.995, still below 10, and the
  // 58th reaches 10.03. The glide so ends past its target by less than one step. The limit of 100
  // frames ends the loop if the height is never reached.
  while (manager.coffeeCamera->followOffset.y < 10.0f && frames < 100) {
    scene.t.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 58);
  EXPECT_NEAR(manager.coffeeCamera->followOffset.y, 10.03f, 1e-3f);
  EXPECT_NEAR(manager.coffeeCamera->followOffset.z, -10.03f, 1e-3f);
  scene.t.Step(1.0);
  EXPECT_NEAR(manager.coffeeCamera->followOffset.y, 10.03f, 1e-3f) << "it stops there";
}

TEST_F(CameraTest, F5RunsTheGameFiveTimesFasterAndF6Normally) {
  platform::Time& time = scene.t.world.GetTime();
  scene.t.KeyDown(platform::Key::F5);
  scene.t.Step();
  scene.t.KeyUp(platform::Key::F5);
  EXPECT_EQ(time.timeScale, 5.0f);
  // The clock is read after the frame that handled the key, so only the following second is
  // measured. Step takes real seconds, which the time scale multiplies: 1.0 x 5 = 5.
  double before = time.time;
  scene.t.Step(1.0);
  EXPECT_NEAR(time.time - before, 5.0, 1e-3) << "a real second is five of the game's";
  scene.t.KeyDown(platform::Key::F6);
  scene.t.Step();
  scene.t.KeyUp(platform::Key::F6);
  EXPECT_EQ(time.timeScale, 1.0f);
  before = time.time;
  scene.t.Step(1.0);
  EXPECT_NEAR(time.time - before, 1.0, 1e-3);
}

}  // namespace
