#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Animator;
class Node;
class Random;
class World;
struct UtcDateTime;
}  // namespace platform

namespace game {

/// Stateless helpers shared across the game: money text, flight arcs, random draws, time text.
struct Utils {
  /// The money text of an amount text ("1234" -> "1.2K").
  static std::string CoinUnit(std::string_view target);

  /// The point at `t` of the quadratic Bezier curve start -> center -> end.
  static glm::vec3 GetBezierPoint(float t, const glm::vec3& start, const glm::vec3& center,
                                  const glm::vec3& end);
  /// An arc of `resolution` points from one step after `startTrans` to exactly `endTrans`,
  /// bulging `height` up along +y at its control point; empty when `resolution` < 1.
  static std::vector<glm::vec3> CreatePath(const glm::vec3& startTrans, const glm::vec3& endTrans,
                                           float height, int resolution);
  /// The same arc written into `path`, whose size is the resolution: for paths made every few
  /// frames, which must not allocate.
  static void CreatePath(const glm::vec3& startTrans, const glm::vec3& endTrans, float height,
                         std::span<glm::vec3> path);

  /// `count` distinct integers of [startIndex, total) in random order (partial Fisher-Yates).
  static std::vector<int> GetRandomSequence(int startIndex, int total, int count,
                                            platform::Random& random);

  /// "mm:ss" of a duration; minutes do not roll over into hours (3600 -> "60:00").
  static std::string FormatMinutesTime(float totalSeconds);

  /// Where a world point shows on a HUD canvas, relative to the canvas centre in canvas units
  /// (through the main camera; the centre when there is none).
  static glm::vec2 WoldToUiPos(const platform::Node& canvas, const glm::vec3& current);
  /// True when both fall on the same calendar day (time of day ignored, no zone conversion).
  static bool IsOneDay(const platform::UtcDateTime& t1, const platform::UtcDateTime& t2);
  /// True when the device reports a network (false when the world provides no device).
  static bool IsNetworkReachability(const platform::World& world);
  /// The length in seconds of the controller's first clip named `name`, 0 when none.
  static float GetAnimationLengthByName(const platform::Animator& animator, std::string_view name);
};

}  // namespace game
