#pragma once

#include <glm/glm.hpp>

#include "support/TestWorld.h"

namespace test {

/// A finger on the joystick that steers the player of a loaded level towards points of the
/// floor.
class PlayerWalk {
 public:
  explicit PlayerWalk(TestWorld& t) : t_(t) {}
  ~PlayerWalk() { Release(); }
  PlayerWalk(const PlayerWalk&) = delete;
  PlayerWalk& operator=(const PlayerWalk&) = delete;

  /// Walks until the player's feet are within `within` units of the world point (x, z), or
  /// `maxSeconds` have passed; the finger stays down. True when it got there.
  bool To(glm::vec2 point, float within = 0.3f, double maxSeconds = 20.0);
  /// Lifts the finger (the player stops at the next step).
  void Release();
  /// The player's feet on the floor, world (x, z).
  [[nodiscard]] glm::vec2 At() const;

 private:
  TestWorld& t_;
  bool down_ = false;
};

}  // namespace test
