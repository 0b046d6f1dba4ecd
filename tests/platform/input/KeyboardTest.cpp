/*
 * Checks how keys reach a component that samples them once per update. One test presses keys and
 * steps frames to tell the one-frame press from the lasting hold; the other goes through a table
 * of held keys and compares the steering vector. Keys are set on the world before a step, and the
 * reader's fields are checked after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "platform/input/Keyboard.h"
#include "support/TestWorld.h"

namespace test {
namespace {

using platform::Key;
using platform::Keyboard;

/// Presses keys as a player does and reads them from a component, in the frame they arrive.
class KeyReader final : public platform::Component {
 public:
  int f1Presses = 0;
  bool f2Held = false;
  glm::vec2 steering{0.0f};

 protected:
  void OnUpdate() override {
    const Keyboard keys(GetWorld().Input());
    f1Presses += keys.Pressed(Key::F1) ? 1 : 0;
    f2Held = keys.Held(Key::F2);
    steering = keys.Steering();
  }
};

TEST(KeyboardTest, APressCountsInItsFrameOnlyWhileHeldLastsUntilRelease) {
  TestWorld t;
  auto* reader = t.Node("Menu")->AddComponent<KeyReader>();
  t.KeyDown(Key::F1);
  t.KeyDown(Key::F2);
  t.Step();
  // F1 is still down in these frames, so a press that repeated while held would raise the count
  // above 1.
  t.StepFrames(3);
  EXPECT_EQ(reader->f1Presses, 1);
  EXPECT_TRUE(reader->f2Held);
  t.KeyUp(Key::F2);
  t.Step();
  EXPECT_FALSE(reader->f2Held);
}

TEST(KeyboardTest, WasdAndArrowsSteerInsideTheUnitCircle) {
  struct Case {
    std::initializer_list<Key> held;
    glm::vec2 expected;
  };
  // W and D give (d, d), about (0.707, 0.707), whose length is 1; an unscaled (1, 1) would be
  // faster than walking straight.
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {{}, {0, 0}},
      {{Key::W}, {0, 1}},
      {{Key::Down}, {0, -1}},
      {{Key::A}, {-1, 0}},
      {{Key::Right}, {1, 0}},
      {{Key::W, Key::D}, {d, d}},
      {{Key::Up, Key::Left}, {-d, d}},
      {{Key::W, Key::S}, {0, 0}},           // opposite keys cancel
      {{Key::W, Key::Up, Key::D}, {d, d}},  // the same direction twice is not faster
  };
  for (const Case& c : cases) {
    // Each row gets its own world, so keys held in one case cannot leak into the next.
    TestWorld t;
    auto* reader = t.Node("Player")->AddComponent<KeyReader>();
    for (Key k : c.held) t.KeyDown(k);
    t.Step();
    EXPECT_NEAR(reader->steering.x, c.expected.x, 1e-6f) << c.held.size() << " keys";
    EXPECT_NEAR(reader->steering.y, c.expected.y, 1e-6f) << c.held.size() << " keys";
  }
}

}  // namespace
}  // namespace test
