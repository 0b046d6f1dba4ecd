#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

/// Scene-file names and fields of the HUD, its controls and the small scene effects.
void RegisterPresentationComponents(platform::ComponentRegistry& registry);

}  // namespace game
