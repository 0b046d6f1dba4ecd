#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

/// Scene-file names and fields of the ad scheduler, the network adapter and the ad buttons.
void RegisterAdsComponents(platform::ComponentRegistry& registry);

}  // namespace game
