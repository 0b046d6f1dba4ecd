/*
 * Turns solid colliders or given boxes into blocked cells and walkable regions, then answers path
 * queries on them. Both scans fill obstacles_ and end in Rebuild, which blocks the cells before
 * cutting regions from them. FindPath reads cells and regions together, so both must come from the
 * same rebuild.
 */
#include "platform/nav/NavGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"

namespace platform {

namespace {
constexpr float MinCellSize = 0.05f;  // units; finer grids cost memory for nothing
constexpr int MaxCells = 4096;        // per side
}  // namespace

void NavGrid::OnEnable() {
  if (NavSystem* nav = GetWorld().GetSystem<NavSystem>()) nav->SetGrid(this);
}

void NavGrid::OnStart() { Scan(); }

void NavGrid::Scan() {
  obstacles_.clear();
  const float floorY = center.y;
  ForEachSolidCollider(GetWorld(), LayerMask{static_cast<std::uint32_t>(obstacleLayers)},
                       [&](const Collider& c) {
                         // A turned collider blocks its whole axis-aligned footprint, not just its
                         // own outline.
                         const Bounds b = c.GetWorldBounds();
                         // Only what stands between the step and head height is in the way.
                         if (b.max.y <= floorY + stepHeight || b.min.y >= floorY + agentHeight)
                           return;
                         obstacles_.push_back({{b.min.x, b.min.z}, {b.max.x, b.max.z}});
                       });
  Rebuild();
}

void NavGrid::ScanBoxes(std::span<const FloorBox> obstacles) {
  obstacles_.assign(obstacles.begin(), obstacles.end());
  Rebuild();
}

void NavGrid::Rebuild() {
  const float cs = std::max(cellSize, MinCellSize);
  const glm::vec2 extent = glm::max(size, glm::vec2(0.0f));
  // Rounds up so a partial cell still covers the edge: 60 / 0.25 gives 240 columns. Past the cap
  // the far side is left uncovered, because the origin below still uses the full extent.
  const int cols = std::min(MaxCells, static_cast<int>(std::ceil(extent.x / cs)));
  const int rows = std::min(MaxCells, static_cast<int>(std::ceil(extent.y / cs)));
  cells_.Reset(glm::vec2(center.x, center.z) - extent * 0.5f, cs, cols, rows);
  for (const FloorBox& box : obstacles_) cells_.Block(box, std::max(agentRadius, 0.0f));
  regions_.Build(cells_, std::max(cornerMargin, 0.0f));
  ++scans_;
}

bool NavGrid::FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec2>& out) {
  return query_.Find(cells_, regions_, {from.x, from.z}, {to.x, to.z}, out);
}

}  // namespace platform
