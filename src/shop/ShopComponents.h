#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

/// Scene-file names and fields of the shops, their buildings and the money item's price, and
/// the enumerations they use.
void RegisterShopComponents(platform::ComponentRegistry& registry);

}  // namespace game
