#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

/// Scene-file names and fields of the HUD, its controls and the small scene effects, and of the
/// audio, settings and language managers with the settings page's comfort rows.
void RegisterPresentationComponents(platform::ComponentRegistry& registry);

}  // namespace game
