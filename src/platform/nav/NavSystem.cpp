/*
 * Walks the registered agents over the current grid each frame and drops those that are gone or no
 * longer live.
 */
#include "platform/nav/NavSystem.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGrid.h"
#include "platform/scene/World.h"

namespace platform {

void NavSystem::Add(NavAgent* agent) { agents_.emplace_back(agent); }

void NavSystem::OnUpdate(World& world) {
  NavGrid* grid = grid_.Get();
  // Clears only the local pointer: grid_ keeps its handle, so a grid that goes live again is used
  // without another SetGrid.
  if (grid && !grid->IsLive()) grid = nullptr;
  if (grid && grid->ScanCount() == 0) grid->Scan();  // asked for before the grid's first frame
  const float dt = world.GetTime().deltaTime;
  std::size_t kept = 0;
  for (const Handle<NavAgent>& handle : agents_) {
    NavAgent* agent = handle.Get();
    if (!agent) continue;
    if (!agent->IsLive()) {
      agent->listed_ = false;
      continue;
    }
    agents_[kept++] = handle;
    agent->Walk(grid, dt);
  }
  agents_.resize(kept);
}

NavGrid* NavSystem::Grid() const { return grid_.Get(); }

void NavSystem::SetGrid(NavGrid* grid) { grid_ = grid; }

}  // namespace platform
