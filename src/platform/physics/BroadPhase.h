#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Shape.h"

namespace platform {

class Collider;

/// Collider bounds in a grid over the ground plane (x, z), kept as colliders come, move and
/// go: a move inside the same cells only rewrites its proxy, a move across cells touches the
/// cells left and entered. Cells are hashed into a fixed number of buckets, so the grid has no
/// edge and needs no rebuild. Buffers keep their capacity: once the level has been seen,
/// nothing here allocates.
class BroadPhase {
 public:
  /// A collider as physics last read it.
  struct Proxy {
    Collider* collider = nullptr;  ///< null for a free slot
    WorldShape shape;              ///< world space
    Bounds bounds;                 ///< around `shape`
    std::uint64_t order = 0;       ///< the collider's creation order
    int layer = 0;                 ///< its node's layer
  };

  static constexpr float CellSize = 2.0f;             ///< units
  static constexpr int MaxCellsPerProxy = 64;         ///< bigger ones are checked by every query
  static constexpr std::uint32_t BucketCount = 1024;  ///< a power of two
  static constexpr std::size_t BucketReserve = 32;    ///< slots each bucket has room for

  BroadPhase();

  /// Places a collider; returns its slot, which stays its own until Erase.
  std::uint32_t Insert(Collider* collider, std::uint64_t order, const WorldShape& shape, int layer);
  /// The collider in `slot` has a new shape or layer.
  void Update(std::uint32_t slot, const WorldShape& shape, int layer);
  void Erase(std::uint32_t slot);

  [[nodiscard]] const Proxy& At(std::uint32_t slot) const { return proxies_[slot]; }
  /// Slots in use and free ones; free slots have no collider.
  [[nodiscard]] std::uint32_t SlotCount() const {
    return static_cast<std::uint32_t>(proxies_.size());
  }
  [[nodiscard]] std::uint32_t Count() const { return count_; }
  /// Holds every proxy's bounds (it may be larger: it only grows until the grid empties).
  [[nodiscard]] const Bounds& Extent() const { return extent_; }

  /// Slots whose bounds meet `area`, in creation order, into `out`.
  void Query(const Bounds& area, std::vector<std::uint32_t>& out);
  /// Calls `fn(slot)` for the slots whose bounds meet `area`, in no order and perhaps more than
  /// once (one that spans cells sharing a bucket): for callers that sort their findings anyway.
  template <class Fn>
  void Visit(const Bounds& area, Fn&& fn) const {
    if (count_ == 0) return;
    const CellRange r = CellsOf(area);
    if (r.Large()) {
      for (std::uint32_t i = 0; i < SlotCount(); ++i)
        if (proxies_[i].collider && proxies_[i].bounds.Overlaps(area)) fn(i);
      return;
    }
    auto near = [&](std::uint32_t i) {
      if (proxies_[i].bounds.Overlaps(area)) fn(i);
    };
    for (int x = r.x0; x <= r.x1; ++x)
      for (int z = r.z0; z <= r.z1; ++z)
        for (std::uint32_t i : buckets_[BucketOf(x, z)]) near(i);
    for (std::uint32_t i : large_) near(i);
  }

 private:
  struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    [[nodiscard]] long long Count() const { return (long long)(x1 - x0 + 1) * (z1 - z0 + 1); }
    [[nodiscard]] bool Large() const { return Count() > MaxCellsPerProxy; }
    friend bool operator==(const CellRange&, const CellRange&) = default;
  };

  static CellRange CellsOf(const Bounds& b);
  static std::uint32_t BucketOf(int x, int z);
  void Place(std::uint32_t slot, const CellRange& r);
  void Unplace(std::uint32_t slot, const CellRange& r);
  void Grow(const Bounds& b);

  std::vector<Proxy> proxies_;
  std::vector<CellRange> cells_;                     // per slot: where it is entered
  std::vector<std::vector<std::uint32_t>> buckets_;  // slots, once per cell of theirs
  std::vector<std::uint32_t> large_;                 // slots spanning too many cells
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> stamp_;  // per slot: the query that last reported it
  std::uint32_t query_ = 0;
  std::uint32_t count_ = 0;
  Bounds extent_;
};

}  // namespace platform
