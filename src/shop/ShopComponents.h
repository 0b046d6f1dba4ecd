#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

/// Scene-file names and fields of the shops, their buildings, the money item's price, the bean
/// delivery and intake and the street's traffic, and the enumerations they use.
void RegisterShopComponents(platform::ComponentRegistry& registry);

}  // namespace game
