#pragma once

#include <functional>

#include "platform/scene/World.h"

namespace test {

/// A headless world stepped exactly at 1/60 s, for every test.
class TestWorld {
 public:
  static constexpr float Frame = platform::Time::FixedStep;

  platform::World world;

  /// Runs frames of exactly 1/60 s until `seconds` of real time have passed (at least one).
  void Step(double seconds = Frame);
  void StepFrames(int frames);
  /// Runs frames until `done` is true or `maxSeconds` pass; returns whether it became true.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds);

  platform::Node* Node(const char* name, platform::Node* parent = nullptr) {
    return world.CreateNode(name, parent);
  }

  // Input, as a player gives it: window pixels, origin bottom left.
  void PointerDown(float x, float y, int pointer = 0);
  void PointerMove(float x, float y, int pointer = 0);
  void PointerUp(float x, float y, int pointer = 0);
  void KeyDown(platform::Key key);
  void KeyUp(platform::Key key);
};

}  // namespace test
