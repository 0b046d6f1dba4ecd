/*
 * Binds the collider shapes and the body to the names and fields that scene files use. center and
 * isTrigger belong to the Collider base, yet each shape registers them itself. The strings are
 * separate from the member names, so renaming a member leaves scene files valid while its string
 * stays.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Add<BoxCollider>("BoxCollider")
      .Field("center", &Collider::center)
      .Field("size", &BoxCollider::size)
      .Field("isTrigger", &Collider::isTrigger);
  registry.Add<SphereCollider>("SphereCollider")
      .Field("center", &Collider::center)
      .Field("radius", &SphereCollider::radius)
      .Field("isTrigger", &Collider::isTrigger);
  registry.AddEnum<CapsuleDirection>();
  registry.Add<CapsuleCollider>("CapsuleCollider")
      .Field("center", &Collider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction)
      .Field("isTrigger", &Collider::isTrigger);
  registry.Add<Body>("Body").Field("velocity", &Body::velocity);
}

}  // namespace platform
