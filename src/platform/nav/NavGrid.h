#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/nav/CellGrid.h"
#include "platform/nav/PathQuery.h"
#include "platform/nav/RegionGraph.h"
#include "platform/scene/Component.h"

namespace platform {

/// The walkable floor of a level: a grid over it whose cells are blocked where a solid collider
/// on one of the obstacle layers stands, grown by the agents' radius. One per world; agents walk
/// on the one enabled last. The grid is scanned when it first starts and again on Scan().
class NavGrid final : public Component {
 public:
  glm::vec3 center{0.0f};     ///< middle of the covered floor; its y is the floor height
  glm::vec2 size{60.0f};      ///< extent along x and z, units
  float cellSize = 0.25f;     ///< units; 0.25 to 0.5 suits the level
  float agentRadius = 0.3f;   ///< units; obstacles grow by this much
  float agentHeight = 2.0f;   ///< units above the floor that an obstacle must reach into
  float stepHeight = 0.3f;    ///< units; anything lower than this above the floor is walked over
  int obstacleLayers = -1;    ///< layer mask of the colliders that block (all by default)
  float cornerMargin = 0.1f;  ///< units paths keep from blocked corners, room to round them

  /// Rebuilds the grid from the solid colliders present now; agents walking re-plan.
  void Scan();
  /// Rebuilds the grid from these world boxes (x, z) instead of colliders; for tools and tests.
  void ScanBoxes(std::span<const FloorBox> obstacles);

  /// Writes the corners of a path (x, z, units) between two world points into `out`; see
  /// PathQuery::Find. False when the grid has no free cell.
  bool FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec2>& out);

  [[nodiscard]] const CellGrid& Cells() const { return cells_; }
  [[nodiscard]] const RegionGraph& Regions() const { return regions_; }
  /// Counts scans; agents compare it with the scan their path was made on.
  [[nodiscard]] std::uint32_t ScanCount() const { return scans_; }

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  void Rebuild();

  CellGrid cells_;
  RegionGraph regions_;
  PathQuery query_;
  std::vector<FloorBox> obstacles_;  // scratch of Scan, kept for its capacity
  std::uint32_t scans_ = 0;
};

}  // namespace platform
