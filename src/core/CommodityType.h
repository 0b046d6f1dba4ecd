#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// The kinds of goods: what counters make, customers order and the tray carries; stored as
/// integers.
CORTADO_ENUM(CommodityType, std::int32_t, Null, Coffee, Frappuccino, Latte, MilkTea, Cake,
             CoffeeBean);

}  // namespace game
