#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>

#include "core/CommodityType.h"
#include "support/TestWorld.h"

namespace platform {
class Node;
}

namespace test {

/// A note of money lying on the level's floor, if any.
const platform::Node* FloorMoney();
/// Goods put straight onto the player's tray columns in turn, where a pick-up leaves them.
void Carry(TestWorld& t, std::initializer_list<game::CommodityType> goods);

/// A finger on the joystick that steers the player of a loaded level towards points of the
/// floor.
class PlayerWalk {
 public:
  /// `step` runs one frame (a recording runner's step); none: the world's own.
  explicit PlayerWalk(TestWorld& t, std::function<void()> step = {})
      : t_(t), step_(std::move(step)) {}
  ~PlayerWalk() { Release(); }
  PlayerWalk(const PlayerWalk&) = delete;
  PlayerWalk& operator=(const PlayerWalk&) = delete;

  /// Walks until the player's feet are within `within` units of the world point (x, z), or
  /// `maxSeconds` have passed; the finger stays down. True when it got there.
  bool To(glm::vec2 point, float within = 0.3f, double maxSeconds = 20.0);
  /// Lifts the finger (the player stops at the next step).
  void Release();
  /// Frames until `done` holds, at most `seconds`; whether it does.
  bool Until(const std::function<bool()>& done, double seconds);
  /// The player's feet on the floor, world (x, z).
  [[nodiscard]] glm::vec2 At() const;

 private:
  void Step();

  TestWorld& t_;
  std::function<void()> step_;
  bool down_ = false;
};

}  // namespace test
