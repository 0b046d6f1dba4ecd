#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

BroadPhase::BroadPhase() : buckets_(BucketCount) {
  // Room for a small crowd in every bucket up front: walkers and flying coins reach cells no
  // one has been to long after the level has been seen, and would allocate there.
  for (std::vector<std::uint32_t>& bucket : buckets_) bucket.reserve(BucketReserve);
}

BroadPhase::CellRange BroadPhase::CellsOf(const Bounds& b) {
  // Clamp so that absurd coordinates (NaN included) cannot overflow the cell index.
  auto cell = [](float v) {
    float c = v / CellSize;
    if (!(c >= -1.0e6f)) c = -1.0e6f;
    if (!(c <= 1.0e6f)) c = 1.0e6f;
    return static_cast<int>(std::floor(c));
  };
  return {cell(b.min.x), cell(b.min.z), cell(b.max.x), cell(b.max.z)};
}

std::uint32_t BroadPhase::BucketOf(int x, int z) {
  const auto ux = static_cast<std::uint32_t>(x), uz = static_cast<std::uint32_t>(z);
  return ((ux * 73856093u) ^ (uz * 19349663u)) & (BucketCount - 1);
}

void BroadPhase::Place(std::uint32_t slot, const CellRange& r) {
  if (r.Large()) {
    large_.push_back(slot);
    return;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) buckets_[BucketOf(x, z)].push_back(slot);
}

void BroadPhase::Unplace(std::uint32_t slot, const CellRange& r) {
  auto drop = [slot](std::vector<std::uint32_t>& list) {
    auto it = std::find(list.begin(), list.end(), slot);
    *it = list.back();
    list.pop_back();
  };
  if (r.Large()) {
    drop(large_);
    return;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) drop(buckets_[BucketOf(x, z)]);
}

void BroadPhase::Grow(const Bounds& b) {
  if (count_ == 1) {  // the only proxy: start afresh
    constexpr float Inf = std::numeric_limits<float>::infinity();
    extent_ = {glm::vec3(Inf), glm::vec3(-Inf)};
  }
  // In this order a NaN in `b` is passed over.
  extent_.min = glm::min(extent_.min, b.min);
  extent_.max = glm::max(extent_.max, b.max);
}

std::uint32_t BroadPhase::Insert(Collider* collider, std::uint64_t order, const WorldShape& shape,
                                 int layer) {
  std::uint32_t slot;
  if (free_.empty()) {
    slot = SlotCount();
    proxies_.emplace_back();
    cells_.emplace_back();
    stamp_.push_back(0);
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  const Bounds bounds = shape.GetBounds();
  proxies_[slot] = {collider, shape, bounds, order, layer};
  cells_[slot] = CellsOf(bounds);
  Place(slot, cells_[slot]);
  ++count_;
  Grow(bounds);
  return slot;
}

void BroadPhase::Update(std::uint32_t slot, const WorldShape& shape, int layer) {
  Proxy& p = proxies_[slot];
  p.shape = shape;
  p.bounds = shape.GetBounds();
  p.layer = layer;
  Grow(p.bounds);
  const CellRange r = CellsOf(p.bounds);
  if (r == cells_[slot]) return;  // the usual step of a walk stays in its cells
  Unplace(slot, cells_[slot]);
  cells_[slot] = r;
  Place(slot, r);
}

void BroadPhase::Erase(std::uint32_t slot) {
  Unplace(slot, cells_[slot]);
  proxies_[slot] = Proxy{};
  cells_[slot] = CellRange{};
  free_.push_back(slot);
  --count_;
}

void BroadPhase::Query(const Bounds& area, std::vector<std::uint32_t>& out) {
  out.clear();
  if (count_ == 0 || !area.Overlaps(extent_)) return;
  const Bounds clipped{glm::max(area.min, extent_.min), glm::min(area.max, extent_.max)};
  const CellRange r = CellsOf(clipped);
  if (r.Count() > static_cast<long long>(std::min(count_, BucketCount))) {
    // Wider than the level is dense: a straight pass is cheaper than visiting cells.
    for (std::uint32_t i = 0; i < SlotCount(); ++i)
      if (proxies_[i].collider && proxies_[i].bounds.Overlaps(area)) out.push_back(i);
  } else {
    if (++query_ == 0) {
      std::fill(stamp_.begin(), stamp_.end(), 0);
      query_ = 1;
    }
    auto consider = [&](std::uint32_t i) {
      if (stamp_[i] == query_) return;
      stamp_[i] = query_;
      if (proxies_[i].bounds.Overlaps(area)) out.push_back(i);
    };
    for (int x = r.x0; x <= r.x1; ++x)
      for (int z = r.z0; z <= r.z1; ++z)
        for (std::uint32_t i : buckets_[BucketOf(x, z)]) consider(i);
    for (std::uint32_t i : large_) consider(i);
  }
  std::sort(out.begin(), out.end(), [this](std::uint32_t a, std::uint32_t b) {
    return proxies_[a].order < proxies_[b].order;
  });
}

}  // namespace platform
