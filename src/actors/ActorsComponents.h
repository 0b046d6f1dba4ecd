#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

/// Scene-file names and fields of the player, the joystick, the customers with their spawner,
/// queues and doors, and the shared hub, and the enumerations they use.
void RegisterActorsComponents(platform::ComponentRegistry& registry);

}  // namespace game
