#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/nav/CellGrid.h"

namespace platform {

/// The free cells of a CellGrid cut into rectangles, joined where they share an edge. Paths are
/// searched over these few rectangles instead of the many cells. Rebuilt by every scan.
class RegionGraph {
 public:
  /// A rectangle of free cells [x0, x1) x [z0, z1) and its connected part of the floor.
  struct Region {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    int component = 0;
    glm::vec2 min{0.0f}, max{0.0f};  ///< world (x, z), units
  };
  /// The shared edge between two regions, as a world segment from `a` to `b` (a < b along the
  /// edge), with its ends pulled in by the corner margin where they meet a blocked corner.
  struct Portal {
    glm::vec2 a{0.0f}, b{0.0f};
  };
  struct Link {
    int region = 0;  ///< the neighbour
    int portal = 0;
  };

  /// Cuts `grid` into regions. `cornerMargin` (units) keeps paths off blocked corners so that
  /// agents have room to round them.
  void Build(const CellGrid& grid, float cornerMargin);

  [[nodiscard]] int RegionCount() const { return static_cast<int>(regions_.size()); }
  [[nodiscard]] const Region& GetRegion(int r) const { return regions_[r]; }
  [[nodiscard]] const Portal& GetPortal(int p) const { return portals_[p]; }
  [[nodiscard]] const Link* LinksBegin(int r) const { return links_.data() + firstLink_[r]; }
  [[nodiscard]] const Link* LinksEnd(int r) const { return links_.data() + firstLink_[r + 1]; }
  /// The region holding the cell, or -1 for a blocked or outside cell.
  [[nodiscard]] int RegionAt(const CellGrid& grid, glm::vec2 p) const;

 private:
  void Cut(const CellGrid& grid);
  void Join(const CellGrid& grid, float cornerMargin);
  void Label();

  std::vector<Region> regions_;
  std::vector<Portal> portals_;
  std::vector<Link> links_;               // grouped by region
  std::vector<int> firstLink_;            // per region, plus one end
  std::vector<std::int32_t> cellRegion_;  // per cell, -1 where blocked
  struct Edge {
    int from, to, portal;
  };
  std::vector<Edge> edges_;  // scratch, kept for its capacity
  std::vector<int> fill_;    // scratch
};

}  // namespace platform
