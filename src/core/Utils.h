#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {
class Random;
}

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

  /// `count` distinct integers of [startIndex, total) in random order (partial Fisher-Yates).
  static std::vector<int> GetRandomSequence(int startIndex, int total, int count,
                                            platform::Random& random);

  /// "mm:ss" of a duration; minutes do not roll over into hours (3600 -> "60:00").
  static std::string FormatMinutesTime(float totalSeconds);
};

}  // namespace game
