#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <vector>

namespace platform {
class Node;
}

namespace game {

/// Helpers of the customers' coin drop.
struct BaseUtils {
  /// How many spots GetMoneyDownPos tries before it gives up on finding open floor.
  static constexpr int MoneyDownTries = 30;

  /// Points of a thrown coin's arc.
  static constexpr int BallPathPoints = 20;
  using BallPath = std::array<glm::vec3, BallPathPoints>;

  /// The flight arc of a thrown coin: CreatePath with 20 points.
  static std::vector<glm::vec3> CreateBallPath(const glm::vec3& startTrans,
                                               const glm::vec3& endTrans, float height);
  /// The same arc written in place, without allocating.
  static void CreateBallPath(const glm::vec3& startTrans, const glm::vec3& endTrans, float height,
                             BallPath& path);
  /// A random spot within `scope` of the node (x and z) whose column is free of obstacles, 0.25
  /// above the node. Where every tried spot is covered, the node's own spot raised by 0.25.
  static glm::vec3 GetMoneyDownPos(const platform::Node& transform, float scope);
};

}  // namespace game
