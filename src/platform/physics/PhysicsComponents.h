#pragma once

namespace platform {

class ComponentRegistry;

/// Registers the physics components for scene files: "BoxCollider" (center, size, isTrigger),
/// "SphereCollider" (center, radius, isTrigger), "CapsuleCollider" (center, radius, height,
/// direction "X" | "Y" | "Z" or 0..2, isTrigger) and "Body" (velocity).
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace platform
