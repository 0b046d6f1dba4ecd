#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

/// Registers the missions', the sign-in's, the bonus events' and the magnets' components,
/// records and enumerations.
void RegisterProgressionComponents(platform::ComponentRegistry& registry);

}  // namespace game
