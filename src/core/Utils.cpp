/*
 * Turns amounts, durations, world points and index ranges into text, positions and sequences. The
 * functions keep no state: what they need, such as the random generator or a canvas node, comes in
 * as an argument. Both path builders rest on one curve function, and the allocating one only sizes
 * a vector and has the other fill it.
 */
#include "core/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GoldNum.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/device/Device.h"
#include "platform/device/UtcClock.h"
#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace game {

std::string Utils::CoinUnit(std::string_view target) { return GoldNum(target).GoldCountText(); }

glm::vec3 Utils::GetBezierPoint(float t, const glm::vec3& start, const glm::vec3& center,
                                const glm::vec3& end) {
  const float u = 1.0f - t;
  return u * u * start + 2.0f * t * u * center + t * t * end;
}

std::vector<glm::vec3> Utils::CreatePath(const glm::vec3& startTrans, const glm::vec3& endTrans,
                                         float height, int resolution) {
  // A negative resolution would turn into a huge size, so it is clamped to an empty path.
  std::vector<glm::vec3> path(static_cast<std::size_t>(std::max(resolution, 0)));
  CreatePath(startTrans, endTrans, height, path);
  return path;
}

void Utils::CreatePath(const glm::vec3& startTrans, const glm::vec3& endTrans, float height,
                       std::span<glm::vec3> path) {
  // The curve rises only halfway to this control point: with `height` 4 its middle, at t = 0.5,
  // lies 2 above the middle of the straight line.
  const glm::vec3 center = (startTrans + endTrans) * 0.5f + glm::vec3(0.0f, 1.0f, 0.0f) * height;
  const auto resolution = static_cast<float>(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Counting from i + 1 skips the start and makes the last t exactly 1: four points get 0.25,
    // 0.5, 0.75 and 1.
    const float t = static_cast<float>(i + 1) / resolution;
    path[i] = GetBezierPoint(t, startTrans, center, endTrans);
  }
}

std::vector<int> Utils::GetRandomSequence(int startIndex, int total, int count,
                                          platform::Random& random) {
  // Slots are indexed by value and those below startIndex stay unused, so startIndex must not be
  // negative.
  std::vector<int> pool(static_cast<std::size_t>(std::max(total, 0)));
  for (int i = startIndex; i < total; ++i) pool[static_cast<std::size_t>(i)] = i;
  std::vector<int> result;
  result.reserve(static_cast<std::size_t>(std::max(count, 0)));
  int end = total;
  for (int k = 0; k < count && end > startIndex; ++k) {
    const int r = random.Range(startIndex, end);
    result.push_back(pool[static_cast<std::size_t>(r)]);
    --end;
    // The last undrawn value fills the drawn slot, so nothing repeats: of 2, 3, 4, drawing slot 2
    // leaves 4, 3 for the next round.
    pool[static_cast<std::size_t>(r)] = pool[static_cast<std::size_t>(end)];
  }
  return result;
}

std::string Utils::FormatMinutesTime(float totalSeconds) {
  // Both casts drop the fraction: 125.9 gives 02:05.
  const int minutes = static_cast<int>(totalSeconds / 60.0f);
  const int seconds = static_cast<int>(std::fmod(totalSeconds, 60.0f));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
  return buffer;
}

glm::vec2 Utils::WoldToUiPos(const platform::Node& canvas, const glm::vec3& current) {
  platform::World& world = canvas.GetWorld();
  const platform::Camera* camera = platform::Camera::Main(world);
  const auto* rect = canvas.GetComponent<platform::RectTransform>();
  if (!camera || !rect) return {0.0f, 0.0f};
  const glm::vec3 screenPoint = camera->ProjectToScreen(current);
  const auto w = static_cast<float>(world.GetScreen().width);
  const auto h = static_cast<float>(world.GetScreen().height);
  const glm::vec2 size = rect->LocalRect().size;
  // Pixels from the screen's centre become a share of the screen, then canvas units: x 1440 of
  // 1920 on a canvas 800 wide gives 200.
  return {(screenPoint.x - w * 0.5f) / w * size.x, (screenPoint.y - h * 0.5f) / h * size.y};
}

bool Utils::IsOneDay(const platform::UtcDateTime& t1, const platform::UtcDateTime& t2) {
  return t1.year == t2.year && t1.month == t2.month && t1.day == t2.day;
}

bool Utils::IsNetworkReachability(const platform::World& world) {
  const auto* device = world.Service<platform::Device>();
  return device && device->IsNetworkReachable();
}

float Utils::GetAnimationLengthByName(const platform::Animator& animator, std::string_view name) {
  return animator.ClipLength(name);
}

}  // namespace game
