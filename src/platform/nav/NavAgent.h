#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SettledTurn.h"

namespace platform {

class NavGrid;

/// Walks its node over the navigation grid to a destination, in game time, rounding corners as
/// its turning speed allows and never entering a blocked cell. Positions are world units; the
/// node keeps its height. The path is made by NavSystem in the frame the destination is set
/// (the next one when set after the per-frame calls). Main thread only.
class NavAgent final : public Component {
 public:
  float speed = 3.5f;         ///< top speed, units per second
  float acceleration = 8.0f;  ///< units per second², speeding up and braking for the end
  float angularSpeed =
      360.0f;  ///< degrees per second the agent turns; sets how wide it rounds corners
  float stoppingDistance = 0.0f;  ///< units short of the path's end where the agent stops
  bool updatePosition = true;     ///< movement switch: off, the agent leaves its node alone
  bool updateRotation = true;     ///< turns the node to face where it walks
  bool isStopped = false;         ///< true holds the agent where it is; false walks on

  /// Asks for a path to `destination` and clears "reached end of path" until it is walked.
  void SetDestination(const glm::vec3& destination);
  /// The destination set last (the agent's position until one is set).
  [[nodiscard]] const glm::vec3& Destination() const { return destination_; }
  /// From SetDestination until its path is made.
  [[nodiscard]] bool PathPending() const { return pending_; }
  /// A path exists for the latest destination (it stays after arrival).
  [[nodiscard]] bool HasPath() const { return hasPath_; }
  /// The latest destination's path has been walked to within the stopping distance (for an
  /// unreachable destination: to the nearest reachable point).
  [[nodiscard]] bool ReachedEndOfPath() const { return reached_; }
  /// Units left along the path; 0 without one.
  [[nodiscard]] float RemainingDistance() const { return hasPath_ ? length_ - travelled_ : 0.0f; }
  /// World units per second of the last frame's walk (zero while still).
  [[nodiscard]] const glm::vec3& Velocity() const { return velocity_; }
  /// Puts the node at `position` at once; a path being walked is made again from there.
  void Warp(const glm::vec3& position);
  /// Drops the path: the agent stands still with no path.
  void ResetPath();
  /// The points being walked (x, z units): corners rounded into short chords.
  [[nodiscard]] const std::vector<glm::vec2>& PathPoints() const { return points_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  friend class NavSystem;
  // Called by NavSystem each frame.
  void Plan(NavGrid& grid);
  void Walk(NavGrid* grid, float dt);
  [[nodiscard]] bool Walking() const { return hasPath_ && !reached_; }
  void Round(const NavGrid& grid);
  void Face(glm::vec2 direction, float dt);

  static constexpr std::size_t PathRoom = 64;  // points a path has room for from the start

  glm::vec3 destination_{0.0f};
  glm::vec3 velocity_{0.0f};
  glm::vec2 written_{0.0f};         // where the agent last put its node
  std::vector<glm::vec2> corners_;  // the path as found
  std::vector<glm::vec2> points_;   // the path as walked
  std::size_t segment_ = 0;         // points_[segment_] -> points_[segment_ + 1]
  float along_ = 0.0f;              // units into that segment
  float length_ = 0.0f;             // of points_
  float travelled_ = 0.0f;
  float currentSpeed_ = 0.0f;
  std::uint32_t scan_ = 0;  // the grid scan the path was made on
  bool pending_ = false;
  bool hasPath_ = false;
  bool reached_ = false;
  bool listed_ = false;  // in the system's list
  struct Heading {
    glm::vec2 direction;
    float dt;
  };
  SettledTurn<Heading> faced_;  // the last turn, skipped when asked again the same
};

}  // namespace platform
