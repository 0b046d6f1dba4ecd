#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

/// An axis-aligned rectangle on the floor plane: x and z in world units.
struct FloorBox {
  glm::vec2 min{0.0f};  ///< (x, z), units
  glm::vec2 max{0.0f};  ///< (x, z), units
};

/// The walkable floor as square cells, each free or blocked. Points are (x, z) world units;
/// cell (0, 0) starts at `Origin()`. Anything outside the grid counts as blocked. Main thread.
class CellGrid {
 public:
  /// Clears to `cols` x `rows` free cells of `cellSize` units starting at `origin`.
  void Reset(glm::vec2 origin, float cellSize, int cols, int rows);
  /// Blocks every cell whose open square comes nearer than `radius` to `box` (the box grown
  /// with rounded corners, as a disc of that radius sweeps round it).
  void Block(const FloorBox& box, float radius);

  [[nodiscard]] int Cols() const { return cols_; }
  [[nodiscard]] int Rows() const { return rows_; }
  [[nodiscard]] float CellSize() const { return cellSize_; }
  [[nodiscard]] glm::vec2 Origin() const { return origin_; }
  [[nodiscard]] bool Inside(int x, int z) const {
    return x >= 0 && z >= 0 && x < cols_ && z < rows_;
  }
  [[nodiscard]] bool Blocked(int x, int z) const { return !Inside(x, z) || blocked_[Index(x, z)]; }
  [[nodiscard]] int Index(int x, int z) const { return z * cols_ + x; }
  /// Row z of the cells, 1 where blocked.
  [[nodiscard]] const std::uint8_t* Row(int z) const { return blocked_.data() + Index(0, z); }
  /// The cell holding `p` (points on a shared edge belong to the cell above / right).
  [[nodiscard]] glm::ivec2 CellOf(glm::vec2 p) const;
  [[nodiscard]] glm::vec2 CellMin(int x, int z) const {
    return origin_ + glm::vec2(static_cast<float>(x), static_cast<float>(z)) * cellSize_;
  }
  [[nodiscard]] bool BlockedAt(glm::vec2 p) const {
    const glm::ivec2 c = CellOf(p);
    return Blocked(c.x, c.y);
  }

  /// Whether the segment a-b stays out of every blocked cell: running along the edge of a
  /// blocked cell or touching its corner is allowed, squeezing between two diagonal blocked
  /// cells is not.
  [[nodiscard]] bool SegmentClear(glm::vec2 a, glm::vec2 b) const;

 private:
  [[nodiscard]] bool IntervalBlocked(glm::vec2 mid) const;

  glm::vec2 origin_{0.0f};
  float cellSize_ = 1.0f;
  int cols_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> blocked_;
};

}  // namespace platform
