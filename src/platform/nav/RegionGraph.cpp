#include "platform/nav/RegionGraph.h"

#include <algorithm>

namespace platform {

void RegionGraph::Build(const CellGrid& grid, float cornerMargin) {
  Cut(grid);
  Join(grid, cornerMargin);
  Label();
}

int RegionGraph::RegionAt(const CellGrid& grid, glm::vec2 p) const {
  const glm::ivec2 c = grid.CellOf(p);
  return grid.Inside(c.x, c.y) ? cellRegion_[grid.Index(c.x, c.y)] : -1;
}

// Greedy: from each unclaimed free cell in row order, take the run to the right, then grow it
// upwards while the whole run stays free and unclaimed.
void RegionGraph::Cut(const CellGrid& grid) {
  const int cols = grid.Cols(), rows = grid.Rows();
  regions_.clear();
  cellRegion_.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), -1);
  auto runOpen = [&](int z, int x0, int x1) {
    const std::uint8_t* blocked = grid.Row(z);
    const std::int32_t* claim = cellRegion_.data() + grid.Index(0, z);
    for (int x = x0; x < x1; ++x)
      if (blocked[x] || claim[x] >= 0) return false;
    return true;
  };
  for (int z = 0; z < rows; ++z) {
    const std::uint8_t* blocked = grid.Row(z);
    std::int32_t* claim = cellRegion_.data() + grid.Index(0, z);
    for (int x = 0; x < cols;) {
      if (claim[x] >= 0) {  // skip the rest of a region grown up from a lower row
        x = regions_[claim[x]].x1;
        continue;
      }
      if (blocked[x]) {
        ++x;
        continue;
      }
      int x1 = x + 1;
      while (x1 < cols && !blocked[x1] && claim[x1] < 0) ++x1;
      int z1 = z + 1;
      while (z1 < rows && runOpen(z1, x, x1)) ++z1;
      const int id = static_cast<int>(regions_.size());
      regions_.push_back({x, z, x1, z1, 0, grid.CellMin(x, z), grid.CellMin(x1, z1)});
      for (int zz = z; zz < z1; ++zz)
        std::fill_n(cellRegion_.begin() + grid.Index(x, zz), x1 - x, id);
      x = x1;
    }
  }
}

// Walks each region's top and right edges; runs of one neighbour there are the portals (the
// bottom and left edges are the neighbours' top and right).
void RegionGraph::Join(const CellGrid& grid, float cornerMargin) {
  portals_.clear();
  edges_.clear();
  auto regionOf = [&](int x, int z) {
    return grid.Blocked(x, z) ? -1 : cellRegion_[grid.Index(x, z)];
  };
  // Pull an end in when the boundary beyond it is blocked on either side (a corner to round).
  auto addPortal = [&](int from, int to, glm::vec2 a, glm::vec2 b, bool solidA, bool solidB) {
    const float len = glm::length(b - a);
    const float m = std::min(cornerMargin, 0.5f * len);
    const glm::vec2 dir = (b - a) / len;
    if (solidA) a += dir * m;
    if (solidB) b -= dir * m;
    const int id = static_cast<int>(portals_.size());
    portals_.push_back({a, b});
    edges_.push_back({from, to, id});
    edges_.push_back({to, from, id});
  };
  for (int r = 0; r < RegionCount(); ++r) {
    const Region g = regions_[r];
    for (int x = g.x0; x < g.x1;) {  // top edge: row z1
      const int n = regionOf(x, g.z1);
      int e = x + 1;
      while (e < g.x1 && regionOf(e, g.z1) == n) ++e;
      if (n >= 0)
        addPortal(r, n, grid.CellMin(x, g.z1), grid.CellMin(e, g.z1),
                  grid.Blocked(x - 1, g.z1 - 1) || grid.Blocked(x - 1, g.z1),
                  grid.Blocked(e, g.z1 - 1) || grid.Blocked(e, g.z1));
      x = e;
    }
    for (int z = g.z0; z < g.z1;) {  // right edge: column x1
      const int n = regionOf(g.x1, z);
      int e = z + 1;
      while (e < g.z1 && regionOf(g.x1, e) == n) ++e;
      if (n >= 0)
        addPortal(r, n, grid.CellMin(g.x1, z), grid.CellMin(g.x1, e),
                  grid.Blocked(g.x1 - 1, z - 1) || grid.Blocked(g.x1, z - 1),
                  grid.Blocked(g.x1 - 1, e) || grid.Blocked(g.x1, e));
      z = e;
    }
  }
  // Group the links by region (a counting sort).
  firstLink_.assign(regions_.size() + 1, 0);
  for (const Edge& e : edges_) ++firstLink_[e.from + 1];
  for (std::size_t r = 0; r < regions_.size(); ++r) firstLink_[r + 1] += firstLink_[r];
  links_.resize(edges_.size());
  fill_.assign(firstLink_.begin(), firstLink_.end() - 1);
  for (const Edge& e : edges_) links_[fill_[e.from]++] = {e.to, e.portal};
}

// Connected parts by flood fill, so that a goal in another part is known at once.
void RegionGraph::Label() {
  for (auto& r : regions_) r.component = -1;
  int next = 0;
  for (int seed = 0; seed < RegionCount(); ++seed) {
    if (regions_[seed].component >= 0) continue;
    fill_.clear();
    fill_.push_back(seed);
    regions_[seed].component = next;
    while (!fill_.empty()) {
      const int r = fill_.back();
      fill_.pop_back();
      for (const Link* l = LinksBegin(r); l != LinksEnd(r); ++l) {
        if (regions_[l->region].component >= 0) continue;
        regions_[l->region].component = next;
        fill_.push_back(l->region);
      }
    }
    ++next;
  }
}

}  // namespace platform
