/*
 * Keeps a body registered with the world's Physics while it is enabled; without that system,
 * nothing happens.
 */
#include "platform/physics/Body.h"

#include "platform/physics/Physics.h"
#include "platform/scene/World.h"

namespace platform {

void Body::OnEnable() {
  if (auto* physics = GetWorld().GetSystem<Physics>()) physics->Add(this);
}

void Body::OnDisable() {
  if (auto* physics = GetWorld().GetSystem<Physics>()) physics->Remove(this);
}

}  // namespace platform
