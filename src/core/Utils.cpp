#include "core/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GoldNum.h"
#include "platform/random/Random.h"

namespace game {

std::string Utils::CoinUnit(std::string_view target) { return GoldNum(target).GoldCountText(); }

glm::vec3 Utils::GetBezierPoint(float t, const glm::vec3& start, const glm::vec3& center,
                                const glm::vec3& end) {
  const float u = 1.0f - t;
  return u * u * start + 2.0f * t * u * center + t * t * end;
}

std::vector<glm::vec3> Utils::CreatePath(const glm::vec3& startTrans, const glm::vec3& endTrans,
                                         float height, int resolution) {
  std::vector<glm::vec3> path;
  if (resolution < 1) return path;
  path.reserve(static_cast<std::size_t>(resolution));
  const glm::vec3 center = (startTrans + endTrans) * 0.5f + glm::vec3(0.0f, 1.0f, 0.0f) * height;
  for (int i = 0; i < resolution; ++i) {
    const float t = static_cast<float>(i + 1) / static_cast<float>(resolution);
    path.push_back(GetBezierPoint(t, startTrans, center, endTrans));
  }
  return path;
}

std::vector<int> Utils::GetRandomSequence(int startIndex, int total, int count,
                                          platform::Random& random) {
  std::vector<int> pool(static_cast<std::size_t>(std::max(total, 0)));
  for (int i = startIndex; i < total; ++i) pool[static_cast<std::size_t>(i)] = i;
  std::vector<int> result;
  result.reserve(static_cast<std::size_t>(std::max(count, 0)));
  int end = total;
  for (int k = 0; k < count && end > startIndex; ++k) {
    const int r = random.Range(startIndex, end);
    result.push_back(pool[static_cast<std::size_t>(r)]);
    --end;
    pool[static_cast<std::size_t>(r)] = pool[static_cast<std::size_t>(end)];
  }
  return result;
}

std::string Utils::FormatMinutesTime(float totalSeconds) {
  const int minutes = static_cast<int>(totalSeconds / 60.0f);
  const int seconds = static_cast<int>(std::fmod(totalSeconds, 60.0f));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
  return buffer;
}

}  // namespace game
