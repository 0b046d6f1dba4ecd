/*
 * Checks whom a door opens for and how its leaves move, frame by frame. Doorway builds a door with
 * two leaves and one tagged walker, and the tests move the walker in and out of range with Stand,
 * step the world and read the left leaf's x, which falls from ClosedX to OpenX as the door opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/Door.h"
#include "actors/MainScene.h"
#include "platform/physics/Collider.h"

namespace {

using game::Door;

// A door at the origin and somebody standing `away` units south of it.
struct Doorway {
  explicit Doorway(const char* tag) {
    test::WireGame(t.world);
    platform::Node* node = t.Node("Door");
    left = t.Node("Left", node);
    left->SetLocalPosition({Door::ClosedX, 0, 0});
    right = t.Node("Right", node);
    right->SetLocalPosition({-Door::ClosedX, 0, 0});
    door = node->AddComponent<Door>();
    door->checkRadius = {2.0f, 1.5f, 2.0f};
    walker = t.Node("Walker");
    walker->SetTag(tag);
    auto* body = walker->AddComponent<platform::CapsuleCollider>();
    body->center = {0, 0.9f, 0};
    // Starts far outside checkRadius, so the door is shut until a test brings the walker nearer.
    Stand(10.0f);
  }
  void Stand(float away) { walker->SetPosition({0, 0, -away}); }
  [[nodiscard]] float LeftX() const { return left->LocalPosition().x; }

  test::TestWorld t;
  Door* door = nullptr;
  platform::Node* left = nullptr;
  platform::Node* right = nullptr;
  platform::Node* walker = nullptr;
};

TEST(DoorTest, OpensForCustomersThePlayerAndWaitersOnly) {
  struct Case {
    const char* tag;
    bool opens;
  };
  const Case cases[] = {
      {"Customer", true}, {"Player", true}, {"Waiter", true}, {"Untagged", false}};
  for (const Case& c : cases) {
    Doorway d(c.tag);
    d.t.StepFrames(10);
    EXPECT_EQ(d.LeftX(), Door::ClosedX) << c.tag << ": nobody near, the door stays shut";
    d.Stand(1.0f);
    // Sixty frames are more than the 48 a full opening takes, so a leaf still short of OpenX means
    // the door refused the tag.
    d.t.StepFrames(60);
    EXPECT_EQ(d.LeftX() <= Door::OpenX, c.opens) << c.tag;
    // The leaves start at ClosedX and -ClosedX, so their sum stays zero while they mirror each
    // other.
    EXPECT_NEAR(d.LeftX() + d.right->LocalPosition().x, 0.0f, 1e-4f)
        << c.tag << ": the leaves move apart together";
  }
}

TEST(DoorTest, OpensInAboutFortyEightFramesAndTurnsRoundFromWhereItStands) {
  Doorway d("Waiter");
  d.Stand(1.0f);
  int frames = 0;
  // The limit of 100 makes a stuck door fail the count below instead of looping forever.
  while (d.LeftX() > Door::OpenX && frames < 100) {
    d.t.StepFrames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 48) << "0.06 a frame from shut to open";
  d.t.StepFrames(10);
  EXPECT_LE(d.LeftX(), Door::OpenX) << "open it stays open";
  EXPECT_GT(d.LeftX(), Door::OpenX - Door::StepX) << "and goes no further";

  d.Stand(5.0f);  // out of the box: it closes step by step
  // Twenty frames of 0.06 move the leaf 1.2 units, which leaves it more than 1 unit from either
  // end.
  d.t.StepFrames(20);
  const float closing = d.LeftX();
  EXPECT_GT(closing, Door::OpenX + 1.0f);
  EXPECT_LT(closing, Door::ClosedX - 1.0f) << "half way";
  d.Stand(0.5f);  // back in while it closes
  d.t.StepFrames(1);
  EXPECT_NEAR(d.LeftX(), closing - Door::StepX, 1e-4f) << "opens again from where it stood";
  d.t.StepFrames(60);
  EXPECT_LE(d.LeftX(), Door::OpenX);
  d.Stand(5.0f);
  d.t.StepFrames(60);
  EXPECT_GE(d.LeftX(), Door::ClosedX) << "shut again once everybody is gone";
}

}  // namespace
