#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

/// Scene-file names and fields of the game core's components.
void RegisterCoreComponents(platform::ComponentRegistry& registry);

}  // namespace game
