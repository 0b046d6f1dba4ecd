#pragma once

#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/System.h"

namespace platform {

class NavAgent;
class NavGrid;
class World;

/// Moves the world's navigation agents each frame, after the components' per-frame calls:
/// first the paths asked for since the last frame are made, then every agent walks in game
/// time. Add it to the world before the scene loads (grids and agents register with it when
/// enabled). Main thread only.
class NavSystem final : public System {
 public:
  void OnUpdate(World& world) override;

  /// The grid agents walk on (the one enabled last), or nullptr.
  [[nodiscard]] NavGrid* Grid() const;
  void SetGrid(NavGrid* grid);

 private:
  friend class NavAgent;
  void Add(NavAgent* agent);

  Handle<NavGrid> grid_;
  std::vector<Handle<NavAgent>> agents_;  // compacted as agents leave
};

}  // namespace platform
