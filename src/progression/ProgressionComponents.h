#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

/// Registers the missions' and the sign-in's components, records and enumerations.
void RegisterProgressionComponents(platform::ComponentRegistry& registry);

}  // namespace game
