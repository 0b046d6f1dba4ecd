#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace platform {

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

std::uint64_t BroadPhase::Key(int x, int z) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
         static_cast<std::uint32_t>(z);
}

void BroadPhase::Rebuild(std::vector<Proxy>& proxies) {
  proxies_.swap(proxies);
  entries_.clear();
  large_.clear();
  stamp_.assign(proxies_.size(), 0);
  query_ = 0;
  extent_ = proxies_.empty() ? Bounds{} : proxies_.front().bounds;
  for (std::uint32_t i = 0; i < proxies_.size(); ++i) {
    const Bounds& b = proxies_[i].bounds;
    extent_.min = glm::min(extent_.min, b.min);
    extent_.max = glm::max(extent_.max, b.max);
    const CellRange r = CellsOf(b);
    if (r.Count() > MaxCellsPerProxy) {
      large_.push_back(i);
      continue;
    }
    for (int x = r.x0; x <= r.x1; ++x)
      for (int z = r.z0; z <= r.z1; ++z) entries_.push_back({Key(x, z), i});
  }
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.cell != b.cell ? a.cell < b.cell : a.proxy < b.proxy;
  });
}

void BroadPhase::Query(const Bounds& area, std::vector<std::uint32_t>& out) {
  out.clear();
  if (proxies_.empty() || !area.Overlaps(extent_)) return;
  Bounds clipped{glm::max(area.min, extent_.min), glm::min(area.max, extent_.max)};
  const CellRange r = CellsOf(clipped);
  if (r.Count() > static_cast<long long>(proxies_.size())) {
    // Wider than the level is dense: a straight pass is cheaper than visiting cells.
    for (std::uint32_t i = 0; i < proxies_.size(); ++i)
      if (proxies_[i].bounds.Overlaps(area)) out.push_back(i);
    return;
  }
  if (++query_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0);
    query_ = 1;
  }
  auto consider = [&](std::uint32_t i) {
    if (stamp_[i] == query_) return;
    stamp_[i] = query_;
    if (proxies_[i].bounds.Overlaps(area)) out.push_back(i);
  };
  auto byCell = [](const Entry& e, std::uint64_t cell) { return e.cell < cell; };
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) {
      const std::uint64_t key = Key(x, z);
      auto it = std::lower_bound(entries_.begin(), entries_.end(), key, byCell);
      for (; it != entries_.end() && it->cell == key; ++it) consider(it->proxy);
    }
  for (std::uint32_t i : large_) consider(i);
  std::sort(out.begin(), out.end());
}

}  // namespace platform
