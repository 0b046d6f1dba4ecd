#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Shape.h"

namespace platform {

class Collider;

/// A uniform grid over the ground plane (x, z) holding collider bounds, rebuilt from scratch
/// when physics syncs. Buffers keep their capacity, so a rebuild and a query allocate nothing
/// once the level has been seen.
class BroadPhase {
 public:
  /// A collider as it was when physics last synced.
  struct Proxy {
    Collider* collider = nullptr;
    WorldShape shape;  ///< world space
    Bounds bounds;     ///< around `shape`
    int layer = 0;     ///< its node's layer
  };

  static constexpr float CellSize = 2.0f;      ///< units
  static constexpr int MaxCellsPerProxy = 64;  ///< bigger ones are checked by every query

  /// Takes `proxies` (in creation order) as the new contents; `proxies` gets the old buffer
  /// back to refill next time.
  void Rebuild(std::vector<Proxy>& proxies);
  [[nodiscard]] const std::vector<Proxy>& Proxies() const { return proxies_; }
  [[nodiscard]] const Bounds& Extent() const { return extent_; }

  /// Indices of proxies whose bounds meet `area`, ascending (= creation order), into `out`.
  void Query(const Bounds& area, std::vector<std::uint32_t>& out);

 private:
  struct Entry {
    std::uint64_t cell;
    std::uint32_t proxy;
  };
  struct CellRange {
    int x0, z0, x1, z1;
    [[nodiscard]] long long Count() const { return (long long)(x1 - x0 + 1) * (z1 - z0 + 1); }
  };

  static CellRange CellsOf(const Bounds& b);
  static std::uint64_t Key(int x, int z);

  std::vector<Proxy> proxies_;
  std::vector<Entry> entries_;        // sorted by cell
  std::vector<std::uint32_t> large_;  // proxies spanning too many cells
  std::vector<std::uint32_t> stamp_;  // per proxy: the query that last reported it
  std::uint32_t query_ = 0;
  Bounds extent_;
};

}  // namespace platform
