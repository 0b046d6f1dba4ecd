#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

/// Scene-file names and fields of the bonus events and the magnets.
void RegisterProgressionComponents(platform::ComponentRegistry& registry);

}  // namespace game
