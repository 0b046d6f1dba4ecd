#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

/// The presentation's components for scene files: the audio, settings and language managers.
void RegisterPresentationComponents(platform::ComponentRegistry& registry);

}  // namespace game
