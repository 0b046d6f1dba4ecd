/*
 * Checks how PoseMotion moves the parts of a figure by the integer state held in its Animator. A
 * test sets the state, steps the world through the blend and measures each part against the place
 * where it was built. Running is checked frame by frame, while the other states are checked once
 * settled. The offsets must leave nothing behind, so returns to rest are compared exactly and
 * moving poses only within a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/PoseMotion.h"
#include "support/TestWorld.h"

namespace glm {
// Placed in the vector's own namespace so that googletest finds it by argument lookup and prints
// coordinates in failure messages instead of raw bytes.
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace {

using namespace platform;

// Offsets are differences of positions, so equal up to rounding.
testing::AssertionResult Near(glm::vec3 got, glm::vec3 want) {
  if (glm::distance(got, want) < 1e-5f) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << testing::PrintToString(got) << " is not " << testing::PrintToString(want);
}

// Pose values as the game's figures use them.
enum Status : int {
  // The enum is unscoped, so its values pass to SetInteger as plain ints while the tests can still
  // write Status::Run.
  Idle = 0,
  Run = 1,
  ServeRun = 2,
  ServeIdle = 3,
  Computer = 5,
  DeckSit = 6,
  BarSit = 7,
  ManagerIdle = 11
};

// A figure as the level builds one: the controller on the root, the pose on its model, the
// parts as the model's children.
class PoseMotionTest : public ::testing::Test {
 protected:
  // The Animator sits on the root and the pose on the model below it, so the pose has to find its
  // controller further up. The parts exist before the pose is added, and the closing step lets it
  // start while all of them are at rest.
  PoseMotionTest() {
    Node* root = t.Node("Figure");
    anim = root->AddComponent<Animator>();
    model = t.Node("Model", root);
    body = Part("Body", {0, 0.9f, 0});
    head = Part("Head", {0, 1.55f, 0});
    legL = Part("LegL", {-0.14f, 0.24f, 0});
    legR = Part("LegR", {0.14f, 0.24f, 0});
    armL = Part("ArmL", {-0.4f, 0.98f, 0.1f});
    armR = Part("ArmR", {0.4f, 0.98f, 0.1f});
    pose = model->AddComponent<PoseMotion>();
    pose->bodyParts = {"Body", "Head"};
    t.Step();
  }
  Node* Part(const char* name, glm::vec3 at) {
    Node* n = t.Node(name, model);
    n->SetLocalPosition(at);
    // Each part's resting place is recorded here, and the Off and ExpectAtRest helpers measure
    // against it. A test that moves a part on purpose must compare positions itself.
    rest.push_back({n, at});
    return n;
  }
  // How far a part is from where it rests.
  static glm::vec3 Off(const Node* n, glm::vec3 at) { return n->LocalPosition() - at; }
  glm::vec3 Off(const Node* n) const {
    for (const auto& [node, at] : rest)
      if (node == n) return Off(n, at);
    // A node that was not made by Part has no recorded place and counts as not moved.
    return {};
  }
  void ExpectAtRest(const char* why) const {
    for (const auto& [node, at] : rest)
      EXPECT_EQ(node->LocalPosition(), at) << node->Name() << ": " << why;
  }

  test::TestWorld t;
  Animator* anim = nullptr;
  Node* model = nullptr;
  Node *body = nullptr, *head = nullptr, *legL = nullptr, *legR = nullptr, *armL = nullptr,
       *armR = nullptr;
  PoseMotion* pose = nullptr;
  std::vector<std::pair<Node*, glm::vec3>> rest;
};

TEST_F(PoseMotionTest, RunningBobsAndSwingsThenIdleRestsExactly) {
  anim->SetInteger("Status", Status::Run);
  // Each extreme starts beyond the far side of what the motion can reach, so the first frames
  // replace it.
  float low = 1, high = -1, swayL = 1, swayR = -1, legFront = -1, legBack = 1;
  for (int frame = 0; frame < 90; ++frame) {
    t.Step();
    const glm::vec3 b = Off(body);
    EXPECT_TRUE(Near(Off(head), b)) << "the head goes with the body";
    EXPECT_GE(b.y, -1e-6f) << "the bob only lifts the body";
    EXPECT_NEAR(Off(legL).z, -Off(legR).z, 1e-5f) << "the legs swing against each other";
    // Near the crossing both offsets are close to zero and their signs say little, so the arm is
    // judged only once the leg is clearly forward.
    if (Off(legL).z > 0.01f) {
      // The arm also travels with the body, so the body's own shift is taken off to leave just the
      // swing.
      EXPECT_LT(Off(armL).z - b.z, 0) << "each arm swings against its leg";
    }
    EXPECT_EQ(Off(legL).y, 0) << "the feet stay on the floor";
    low = std::min(low, b.y), high = std::max(high, b.y);
    swayL = std::min(swayL, b.x), swayR = std::max(swayR, b.x);
    legBack = std::min(legBack, Off(legL).z), legFront = std::max(legFront, Off(legL).z);
  }
  EXPECT_NEAR(low, 0.0f, 0.01f);
  EXPECT_NEAR(high, pose->bobHeight, 0.01f) << "1.5 s at full stride";
  EXPECT_NEAR(swayR, pose->swayWidth, 0.005f);
  EXPECT_NEAR(swayL, -pose->swayWidth, 0.005f);
  EXPECT_NEAR(legFront, pose->legSwing, 0.01f);
  EXPECT_NEAR(legBack, -pose->legSwing, 0.01f);

  anim->SetInteger("Status", Status::Idle);
  t.Step(0.05);
  // Checked 0.05 s after the change, in the middle of the fade; the fade must be over by 0.25 s.
  EXPECT_NE(Off(legL), glm::vec3(0.0f)) << "the stride fades out rather than snapping";
  t.Step(0.2);
  ExpectAtRest("idle again");
}

TEST_F(PoseMotionTest, EachStateSettlesIntoItsPose) {
  struct Case {
    int status;
    glm::vec3 body, leg, arm;  // offsets once settled
  };
  // When seated the arms drop by the same offset as the body and only the legs have their own. The
  // values are read from the pose, so tuning its defaults does not break the table.
  const glm::vec3 zero(0.0f), sit = pose->sitBodyOffset, carry = pose->carryArmOffset;
  const Case cases[] = {
      {Status::Idle, zero, zero, zero},
      {Status::ManagerIdle, zero, zero, zero},
      {Status::Computer, zero, zero, zero},
      {Status::DeckSit, sit, pose->sitLegOffset, sit},
      {Status::BarSit, sit, pose->sitLegOffset, sit},
      {Status::ServeIdle, zero, zero, carry},
  };
  // One figure goes through all the states in turn, so each pose is also reached from the one
  // before it, not only from rest.
  for (const Case& c : cases) {
    anim->SetInteger("Status", c.status);
    t.Step(0.3);
    const std::string state = "state " + std::to_string(c.status);
    for (auto [node, want] : {std::pair{body, c.body},
                              {head, c.body},
                              {legL, c.leg},
                              {legR, c.leg},
                              {armL, c.arm},
                              {armR, c.arm}})
      EXPECT_TRUE(Near(Off(node), want)) << state << " " << node->Name();
    const glm::vec3 settled = body->LocalPosition();
    t.Step(0.3);
    // Compared exactly: adding and removing the offset every frame must not let the position
    // drift.
    EXPECT_EQ(body->LocalPosition(), settled) << state << ": a settled pose holds still";
  }
}

TEST_F(PoseMotionTest, CarryingWhileRunningHoldsTheArmsForwardAsTheBodyBobs) {
  anim->SetInteger("Status", Status::ServeRun);
  // Lets the blend into carrying finish, since the arms match the body plus the full offset only
  // after that.
  t.Step(0.3);
  for (int frame = 0; frame < 30; ++frame) {
    t.Step();
    EXPECT_TRUE(Near(Off(armL), Off(body) + pose->carryArmOffset));
    EXPECT_TRUE(Near(Off(armR), Off(body) + pose->carryArmOffset));
  }
  // The carrying offset applies to the arms alone, so the leg swing goes on as in a plain run.
  EXPECT_NE(Off(legL).z, 0.0f) << "the legs still walk";
}

TEST_F(PoseMotionTest, TimeScaleZeroHoldsThePose) {
  anim->SetInteger("Status", Status::Run);
  t.Step(0.2);
  const glm::vec3 b = body->LocalPosition(), l = legL->LocalPosition();
  t.world.GetTime().timeScale = 0;
  t.Step(0.5);
  EXPECT_EQ(body->LocalPosition(), b);
  EXPECT_EQ(legL->LocalPosition(), l);
  // The state changes while time stands still. The pose may take it up only when time runs again,
  // which the last step checks.
  anim->SetInteger("Status", Status::Idle);
  t.Step(0.5);
  EXPECT_EQ(body->LocalPosition(), b) << "not even the return to rest runs";
  t.world.GetTime().timeScale = 1;
  t.Step(0.3);
  ExpectAtRest("time runs again");
}

TEST_F(PoseMotionTest, AMoveByOtherCodeIsKeptUnderTheBob) {
  anim->SetInteger("Status", Status::Run);
  t.Step(0.2);
  // Added to a position that already contains the bob. The pose has to tell its own offset from
  // the outside move, so that idle ends at the resting height with the extra 1 in z kept.
  body->SetLocalPosition(body->LocalPosition() + glm::vec3(0, 0, 1));
  t.Step(0.2);
  anim->SetInteger("Status", Status::Idle);
  t.Step(0.3);
  EXPECT_EQ(body->LocalPosition(), glm::vec3(0, 0.9f, 1));
}

TEST_F(PoseMotionTest, SwitchedOffRestsAtOnce) {
  anim->SetInteger("Status", Status::DeckSit);
  t.Step(0.3);
  pose->SetEnabled(false);
  // Checked with no step in between, so switching off must remove the offset itself and not leave
  // it to a fade.
  ExpectAtRest("switched off");
  t.Step(0.3);
  ExpectAtRest("and stays");
}

// The pose follows the controller's parameter however it came to be: set before the first
// frame, renamed in play, or gone with the controller.
TEST_F(PoseMotionTest, ThePoseFollowsTheParameterAsItIsSetRenamedOrGone) {
  Node* late = t.Node("Late", model);
  // Has the same name as the figure's own body part but sits under Late, where its resting place
  // is zero. Each pose must move only the parts below its own node.
  Node* lateBody = t.Node("Body", late);
  anim->SetInteger("Status", Status::DeckSit);
  auto* latePose = late->AddComponent<PoseMotion>();  // starts with the figure already seated
  t.Step(0.3);
  EXPECT_TRUE(Near(lateBody->LocalPosition(), pose->sitBodyOffset))
      << "a pose started late should take the state set before it";
  EXPECT_TRUE(Near(Off(body), pose->sitBodyOffset));

  anim->SetInteger("Other", Status::Run);
  t.Step(0.3);
  EXPECT_TRUE(Near(Off(body), pose->sitBodyOffset)) << "another parameter should change nothing";

  // The name is changed while the pose is running, so it cannot be looked up just once at the
  // start.
  latePose->parameter = "Other";
  t.Step(0.3);
  EXPECT_NE(lateBody->LocalPosition().y, pose->sitBodyOffset.y)
      << "renamed, the pose should follow the other parameter (running)";
  anim->SetInteger("Other", Status::Idle);
  t.Step(0.3);
  EXPECT_EQ(lateBody->LocalPosition(), glm::vec3(0.0f)) << "and rest when it says idle";

  // The figure is still seated at this point, so losing the controller has to count as a return to
  // rest, not as a reason to keep the last state.
  anim->Destroy();
  t.Step(0.3);
  ExpectAtRest("without its controller the figure rests");
}

TEST(PoseMotionPartsTest, MissingPartsAndControllerAreSkipped) {
  test::TestWorld t;
  // No controller and no parts of the default names.
  Node* bare = t.Node("Crate");
  Node* lid = t.Node("Lid", bare);
  lid->SetLocalPosition({0, 1, 0});
  // With nothing to drive it and nothing to move, the pose must leave the lid where it is through
  // all the steps below.
  bare->AddComponent<PoseMotion>();
  // A controller, a part removed while it runs, and names that are empty or not there.
  Node* root = t.Node("Waiter");
  auto* anim = root->AddComponent<Animator>();
  Node* leg = t.Node("LegL", root);
  Node* body = t.Node("Body", root);
  auto* pose = root->AddComponent<PoseMotion>();
  // Body is listed twice and must still come back to exactly zero at the end; the names that match
  // nothing are passed over.
  pose->bodyParts = {"", "Body", "Torso/Chest", "Body"};
  pose->rightLeg.clear();
  anim->SetInteger("Status", Status::Run);
  t.Step(0.3);
  EXPECT_NE(body->LocalPosition(), glm::vec3(0.0f)) << "the part that is there moves";
  // An empty name must not be taken to mean the node that carries the pose.
  EXPECT_EQ(root->LocalPosition(), glm::vec3(0.0f)) << "the model itself never moves";
  // Removed in mid-stride, so the pose must stop writing to this leg while the other parts go on
  // and later return to rest.
  leg->Destroy();
  t.Step(0.3);
  anim->SetInteger("Status", Status::Idle);
  t.Step(0.3);
  EXPECT_EQ(body->LocalPosition(), glm::vec3(0.0f));
  EXPECT_EQ(lid->LocalPosition(), glm::vec3(0, 1, 0));
}

}  // namespace
