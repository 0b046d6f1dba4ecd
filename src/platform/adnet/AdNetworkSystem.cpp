/*
 * Hands the network unscaled frame time, so ad timers keep running while game time is slowed.
 */
#include "platform/adnet/AdNetworkSystem.h"

#include "platform/adnet/AdNetwork.h"
#include "platform/scene/World.h"

namespace platform {

void AdNetworkSystem::OnUpdate(World& world) {
  if (auto* network = world.Service<AdNetwork>())
    network->Update(world.GetTime().unscaledDeltaTime);
}

}  // namespace platform
