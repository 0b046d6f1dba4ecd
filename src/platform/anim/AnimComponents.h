#pragma once

namespace platform {

class ComponentRegistry;

/// Registers the animation stand-ins for scene files: "Animator" (clipNames, clipLengths,
/// defaultState, speed), "BlendShapes" (weights) and "ParticleEffect" (duration, loop,
/// playOnEnable).
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace platform
