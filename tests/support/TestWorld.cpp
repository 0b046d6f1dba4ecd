/*
 * Runs the world in whole fixed frames and pushes input events to it. Pushing runs no frame, so
 * step afterwards.
 */
#include "support/TestWorld.h"

#include <cmath>

namespace test {

using platform::InputEvent;

void TestWorld::Step(double seconds) {
  // Rounds to the nearest frame, with a minimum of one: 0.5 s gives 30 frames, and 0 still gives
  // one.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / Frame)));
  StepFrames(frames);
}

void TestWorld::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) world.Step(Frame);
}

bool TestWorld::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  for (double t = 0; t < maxSeconds; t += Frame) {
    if (done()) return true;
    world.Step(Frame);
  }
  // Tests once more because the last frame may have met the condition; with maxSeconds at 0 this
  // is the only test.
  return done();
}

void TestWorld::PointerDown(float x, float y, int pointer) {
  world.Input().Push({InputEvent::Kind::PointerDown, pointer, x, y});
}
void TestWorld::PointerMove(float x, float y, int pointer) {
  world.Input().Push({InputEvent::Kind::PointerMove, pointer, x, y});
}
void TestWorld::PointerUp(float x, float y, int pointer) {
  world.Input().Push({InputEvent::Kind::PointerUp, pointer, x, y});
}
void TestWorld::KeyDown(platform::Key key) {
  world.Input().Push({InputEvent::Kind::KeyDown, 0, 0, 0, key});
}
void TestWorld::KeyUp(platform::Key key) {
  world.Input().Push({InputEvent::Kind::KeyUp, 0, 0, 0, key});
}

}  // namespace test
