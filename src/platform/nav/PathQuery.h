#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/nav/CellGrid.h"
#include "platform/nav/RegionGraph.h"

namespace platform {

/// Finds shortest paths over a RegionGraph: A* from region to region through the portals, then
/// the corridor pulled tight (a funnel). Keeps its search buffers between queries, so a query
/// allocates nothing once they have grown. One per thread; main thread in the game.
class PathQuery {
 public:
  /// Writes the corners of the path from `start` to `goal` (both included; (x, z) units) into
  /// `out`. A goal that is blocked or cannot be reached is replaced by the nearest reachable
  /// point; a blocked start walks first to the nearest free point. False, with `out` empty,
  /// only when the floor has no free cell at all.
  bool Find(const CellGrid& grid, const RegionGraph& graph, glm::vec2 start, glm::vec2 goal,
            std::vector<glm::vec2>& out);

 private:
  struct Node {
    float g = 0.0f;
    glm::vec2 pos{0.0f};
    int parent = -1;
    int portal = -1;
    std::uint32_t stamp = 0;
    bool closed = false;
  };
  struct Open {
    float f;
    int region;
  };
  struct Side {
    glm::vec2 left, right;
  };

  static int Nearest(const RegionGraph& graph, glm::vec2 p, int component, float inset,
                     glm::vec2& snapped);
  bool Search(const RegionGraph& graph, int from, int to, glm::vec2 start, glm::vec2 goal);
  void Funnel(const RegionGraph& graph, int to, glm::vec2 start, glm::vec2 goal,
              std::vector<glm::vec2>& out);

  std::vector<Node> nodes_;
  std::vector<Open> open_;
  std::vector<Side> sides_;
  std::vector<glm::vec2> back_;
  std::uint32_t stamp_ = 0;
};

}  // namespace platform
