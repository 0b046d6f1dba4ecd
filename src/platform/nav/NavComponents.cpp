/*
 * Describes the navigation components to the registry, pairing each public setting with the name
 * it is registered under.
 */
#include "platform/nav/NavComponents.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGrid.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterNavComponents(ComponentRegistry& registry) {
  // Each Field call takes a pointer to member, so a setting added to the class stays unregistered
  // until it gets a line here.
  registry.Add<NavGrid>("NavGrid")
      .Field("center", &NavGrid::center)
      .Field("size", &NavGrid::size)
      .Field("cellSize", &NavGrid::cellSize)
      .Field("agentRadius", &NavGrid::agentRadius)
      .Field("agentHeight", &NavGrid::agentHeight)
      .Field("stepHeight", &NavGrid::stepHeight)
      .Field("obstacleLayers", &NavGrid::obstacleLayers)
      .Field("cornerMargin", &NavGrid::cornerMargin);
  // Only the settings are listed: the destination, path and progress are private state that the
  // agent builds up while running.
  registry.Add<NavAgent>("NavAgent")
      .Field("speed", &NavAgent::speed)
      .Field("acceleration", &NavAgent::acceleration)
      .Field("angularSpeed", &NavAgent::angularSpeed)
      .Field("stoppingDistance", &NavAgent::stoppingDistance)
      .Field("updatePosition", &NavAgent::updatePosition)
      .Field("updateRotation", &NavAgent::updateRotation)
      .Field("isStopped", &NavAgent::isStopped);
}

}  // namespace platform
