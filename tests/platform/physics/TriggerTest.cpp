/*
 * Moves a player through trigger volumes step by step and checks which enter, stay and leave hooks
 * run, and in what order. Recorder components on the pad and the player write into one shared log;
 * StepAt places the player, clears the log, runs one step and hands back what was written. From
 * there the tests vary what is switched off, who owns the body and how far the player moves in a
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

// Writes "<own node> enter|stay|leave <other node>" for each trigger hook it receives.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}

 protected:
  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerStay(Collider& other) override { Write("stay", other); }
  void OnTriggerLeave(Collider& other) override { Write("leave", other); }

 private:
  void Write(const char* what, Collider& other) {
    log_.push_back(GetNode().Name() + " " + what + " " + other.GetNode().Name());
  }
  std::vector<std::string>& log_;
};

// A pad's trigger volume at the origin and a player with a body and a capsule, far away.
struct PadScene {
  PadScene() {
    t.world.AddSystem<Physics>(t.world);
    pad = t.Node("Pad");
    padVolume = pad->AddComponent<BoxCollider>();
    padVolume->size = {2, 2, 2};
    padVolume->isTrigger = true;
    pad->AddComponent<Recorder>(log);

    player = t.Node("Player");
    player->SetPosition({-5, 0, 0});
    body = player->AddComponent<Body>();
    playerShape = player->AddComponent<CapsuleCollider>();
    playerShape->radius = 0.4f;
    player->AddComponent<Recorder>(log);
    // Runs with the player at x -5, out of reach of the pad, so each test starts with no overlap.
    t.Step();
  }

  // One physics step with the player at x; returns what it logged.
  std::vector<std::string> StepAt(float x) {
    player->SetPosition({x, 0, 0});
    log.clear();
    t.Step();
    return log;
  }

  test::TestWorld t;
  std::vector<std::string> log;
  Node* pad = nullptr;
  BoxCollider* padVolume = nullptr;
  Node* player = nullptr;
  Body* body = nullptr;
  CapsuleCollider* playerShape = nullptr;
};

using Log = std::vector<std::string>;

// Inherits the scene so that tests can use its members directly, while a test that needs a fresh
// one for each case can still make its own PadScene.
class TriggerTest : public ::testing::Test, protected PadScene {};

TEST_F(TriggerTest, EnterAndStayOnTheFirstStepStayWhileInsideLeaveOnce) {
  EXPECT_EQ(StepAt(-3), Log{});
  // The pad reaches from -1 to 1 and the capsule 0.4 to each side, so at -1.3 its edge is at -0.9,
  // just inside.
  EXPECT_EQ(StepAt(-1.3f),
            (Log{"Pad enter Player", "Player enter Pad", "Pad stay Player", "Player stay Pad"}));
  EXPECT_EQ(StepAt(0), (Log{"Pad stay Player", "Player stay Pad"}));
  EXPECT_EQ(StepAt(3), (Log{"Pad leave Player", "Player leave Pad"}));
  EXPECT_EQ(StepAt(3), Log{});
}

TEST_F(TriggerTest, GoingOffInsideTheVolumeSendsNoLeave) {
  struct Case {
    const char* name;
    std::function<void(PadScene&)> off;
    std::function<void(PadScene&)> on;  // empty: gone for good
  };
  const Case cases[] = {
      {"player collider disabled", [](auto& f) { f.playerShape->SetEnabled(false); },
       [](auto& f) { f.playerShape->SetEnabled(true); }},
      {"pad volume disabled", [](auto& f) { f.padVolume->SetEnabled(false); },
       [](auto& f) { f.padVolume->SetEnabled(true); }},
      {"player deactivated", [](auto& f) { f.player->SetActive(false); },
       [](auto& f) { f.player->SetActive(true); }},
      {"pad collider destroyed", [](auto& f) { f.padVolume->Destroy(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PadScene f;
    f.StepAt(0);
    c.off(f);
    // A destroy waits for the end of the frame, so the first step may still see a stay.
    Log seen = f.StepAt(0);
    for (const std::string& line : seen) EXPECT_EQ(line.find("leave"), std::string::npos) << line;
    // By the second step even a destroyed volume is gone, and neither side may hear of the lost
    // overlap.
    EXPECT_EQ(f.StepAt(0), Log{});
    // An empty std::function is false: a destroyed collider cannot be switched on again.
    if (!c.on) continue;
    c.on(f);
    EXPECT_EQ(f.StepAt(0),
              (Log{"Pad enter Player", "Player enter Pad", "Pad stay Player", "Player stay Pad"}))
        << "back on inside: a new overlap";
  }
}

TEST_F(TriggerTest, SwitchedOffAndOnBetweenTwoStepsCountsAsANewOverlap) {
  StepAt(0);
  playerShape->SetEnabled(false);
  playerShape->SetEnabled(true);
  EXPECT_EQ(StepAt(0).front(), "Pad enter Player");
}

TEST_F(TriggerTest, OnlyBodiesRaiseEventsAndABodyIgnoresItsOwnTriggers) {
  body->Destroy();
  // A destroy waits for the end of the frame, so a step passes before the body's absence is
  // tested.
  t.Step();
  EXPECT_EQ(StepAt(0), Log{}) << "a collider without a body passes through triggers unseen";

  Node* crate = t.Node("Crate");
  crate->AddComponent<Body>();
  auto* sensor = crate->AddComponent<SphereCollider>();
  sensor->isTrigger = true;
  crate->AddComponent<SphereCollider>();
  crate->AddComponent<Recorder>(log);
  crate->SetPosition({10, 0, 0});
  EXPECT_EQ(StepAt(0), Log{}) << "a body's own solid collider sits in its own trigger";
}

TEST_F(TriggerTest, ABodyOnAParentCarriesItsChildsColliderAndHearsTheEvents) {
  // Without the player's own capsule, the child's sphere is the only shape the body has.
  playerShape->SetEnabled(false);
  Node* model = t.Node("Model", player);
  model->AddComponent<SphereCollider>();
  // Model has no hooks of its own; the body's node hears for it.
  EXPECT_EQ(StepAt(0),
            (Log{"Pad enter Model", "Player enter Pad", "Pad stay Model", "Player stay Pad"}));
}

TEST_F(TriggerTest, VelocityMovesTheBodyEachStepUntilZeroed) {
  player->SetPosition({-3, 0, 0});
  body->velocity = {60, 0, 0};  // one unit per step
  log.clear();
  t.Step();
  EXPECT_FLOAT_EQ(player->Position().x, -2);
  EXPECT_TRUE(log.empty());
  t.Step();  // at -1: the capsule reaches into the volume
  EXPECT_EQ(log.front(), "Pad enter Player");
  body->velocity = {};
  // A zero velocity must hold the player still over half a second, not just over one step.
  t.Step(0.5);
  EXPECT_FLOAT_EQ(player->Position().x, -1);
}

TEST_F(TriggerTest, ALeaveAndAnEnterInOneStepArriveLeaveFirst) {
  Node* other = t.Node("Counter");
  // Counter covers x from 3 to 5, so the jump from 0 to 4 leaves one volume and enters the other
  // in a single step. It has no Recorder, which is why only the player reports on it.
  other->SetPosition({4, 0, 0});
  auto* volume = other->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = {2, 2, 2};
  StepAt(0);
  EXPECT_EQ(StepAt(4), (Log{"Pad leave Player", "Player leave Pad", "Player enter Counter",
                            "Player stay Counter"}));
}

TEST_F(TriggerTest, AHookThatSwitchesTheOtherColliderOffStopsItsEvents) {
  class Switcher : public Component {
   protected:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
  };
  pad->AddComponent<Switcher>();
  // The pad's enter comes first and turns the capsule off; the player's enter and both stays would
  // follow and are dropped.
  EXPECT_EQ(StepAt(0), (Log{"Pad enter Player"}));
  EXPECT_EQ(StepAt(0), Log{});
}

}  // namespace
