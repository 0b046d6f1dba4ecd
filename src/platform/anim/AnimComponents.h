#pragma once

namespace platform {

class ComponentRegistry;

/// Registers the animation stand-ins for scene files: "Animator" (clipNames, clipLengths,
/// defaultState, speed), "BlendShapes" (weights), "ParticleEffect" (duration, loop,
/// playOnEnable) and "PoseMotion" (its fields under their own names).
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace platform
