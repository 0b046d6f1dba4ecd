#include "platform/nav/CellGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float Eps = 1e-4f;  // in cells: what counts as lying on a grid line
}

void CellGrid::Reset(glm::vec2 origin, float cellSize, int cols, int rows) {
  origin_ = origin;
  cellSize_ = cellSize;
  cols_ = std::max(cols, 0);
  rows_ = std::max(rows, 0);
  blocked_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0);
}

void CellGrid::Block(const FloorBox& box, float radius) {
  const glm::vec2 lo = (box.min - radius - origin_) / cellSize_;
  const glm::vec2 hi = (box.max + radius - origin_) / cellSize_;
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x + Eps)));
  const int z0 = std::max(0, static_cast<int>(std::floor(lo.y + Eps)));
  const int x1 = std::min(cols_, static_cast<int>(std::ceil(hi.x - Eps)));
  const int z1 = std::min(rows_, static_cast<int>(std::ceil(hi.y - Eps)));
  const float limit = radius * radius - Eps * cellSize_ * cellSize_;
  for (int z = z0; z < z1; ++z) {
    const float cz0 = origin_.y + static_cast<float>(z) * cellSize_;
    const float dz = std::max({0.0f, box.min.y - (cz0 + cellSize_), cz0 - box.max.y});
    for (int x = x0; x < x1; ++x) {
      const float cx0 = origin_.x + static_cast<float>(x) * cellSize_;
      const float dx = std::max({0.0f, box.min.x - (cx0 + cellSize_), cx0 - box.max.x});
      // Only the corner cells of the grown box can fall outside the rounded corner.
      if (dx > 0.0f && dz > 0.0f && dx * dx + dz * dz >= limit) continue;
      blocked_[Index(x, z)] = 1;
    }
  }
}

glm::ivec2 CellGrid::CellOf(glm::vec2 p) const {
  const glm::vec2 g = (p - origin_) / cellSize_;
  return {static_cast<int>(std::floor(g.x)), static_cast<int>(std::floor(g.y))};
}

// `mid` is in cell units. On a grid line the interval runs along a cell edge: it is blocked only
// when the cells on both sides are.
bool CellGrid::IntervalBlocked(glm::vec2 mid) const {
  const float rx = std::round(mid.x);
  const float rz = std::round(mid.y);
  const bool onX = std::abs(mid.x - rx) < Eps;
  const bool onZ = std::abs(mid.y - rz) < Eps;
  const int cx = static_cast<int>(std::floor(mid.x));
  const int cz = static_cast<int>(std::floor(mid.y));
  if (onX) {
    const int lx = static_cast<int>(rx);
    return Blocked(lx - 1, cz) && Blocked(lx, cz);
  }
  if (onZ) {
    const int lz = static_cast<int>(rz);
    return Blocked(cx, lz - 1) && Blocked(cx, lz);
  }
  return Blocked(cx, cz);
}

bool CellGrid::SegmentClear(glm::vec2 a, glm::vec2 b) const {
  const glm::vec2 p = (a - origin_) / cellSize_;
  const glm::vec2 d = (b - origin_) / cellSize_ - p;
  // Walk the intervals between grid-line crossings; each lies in one cell (or on one edge).
  auto nextCrossing = [](float start, float delta, float t) {
    if (std::abs(delta) < 1e-9f) return 2.0f;
    const float at = start + delta * t;
    const float line = delta > 0 ? std::floor(at + Eps) + 1.0f : std::ceil(at - Eps) - 1.0f;
    return (line - start) / delta;
  };
  float t = 0.0f;
  while (t < 1.0f) {
    const float tx = nextCrossing(p.x, d.x, t);
    const float tz = nextCrossing(p.y, d.y, t);
    const float t1 = std::min({tx, tz, 1.0f});
    if (IntervalBlocked(p + d * (0.5f * (t + t1)))) return false;
    if (t1 < 1.0f && std::abs(tx - tz) * glm::length(d) < Eps) {
      // Through a grid corner: the two cells beside the diagonal step must not both be blocked.
      const glm::vec2 v = glm::round(p + d * t1);
      const int fx = static_cast<int>(v.x) - (d.x > 0 ? 1 : 0),
                fz = static_cast<int>(v.y) - (d.y > 0 ? 1 : 0);
      const int tox = static_cast<int>(v.x) - (d.x < 0 ? 1 : 0),
                toz = static_cast<int>(v.y) - (d.y < 0 ? 1 : 0);
      if (Blocked(tox, fz) && Blocked(fx, toz)) return false;
    }
    t = t1;
  }
  return true;
}

}  // namespace platform
