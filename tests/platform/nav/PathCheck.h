#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/nav/CellGrid.h"

namespace test {

/// Why a path enters a blocked cell's inside, or an empty string when it never does. Checked by
/// sampling, independently of CellGrid::SegmentClear.
inline std::string BlockedCrossing(const platform::CellGrid& grid,
                                   const std::vector<glm::vec2>& path) {
  const float cs = grid.CellSize();
  for (std::size_t i = 1; i < path.size(); ++i) {
    const glm::vec2 a = path[i - 1], b = path[i];
    const int samples = 1 + static_cast<int>(glm::distance(a, b) / (cs * 0.02f));
    for (int k = 0; k <= samples; ++k) {
      const glm::vec2 p = glm::mix(a, b, static_cast<float>(k) / static_cast<float>(samples));
      const glm::vec2 g = (p - grid.Origin()) / cs;
      const glm::vec2 f = g - glm::floor(g);
      const float margin = 1e-3f;  // on an edge or a corner is allowed
      if (f.x < margin || f.x > 1 - margin || f.y < margin || f.y > 1 - margin) continue;
      if (grid.BlockedAt(p))
        return "segment " + std::to_string(i) + " enters a blocked cell at (" +
               std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }
  }
  return {};
}

/// Why one of the positions lies inside a blocked cell, or an empty string (an agent's position
/// each frame: between frames it moves along its path, checked by BlockedCrossing).
inline std::string BlockedPosition(const platform::CellGrid& grid,
                                   const std::vector<glm::vec2>& positions) {
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const std::string crossing = BlockedCrossing(grid, {positions[i], positions[i]});
    if (!crossing.empty()) return "frame " + std::to_string(i) + ": " + crossing;
  }
  return {};
}

inline float PathLength(const std::vector<glm::vec2>& path) {
  float len = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) len += glm::distance(path[i - 1], path[i]);
  return len;
}

}  // namespace test
