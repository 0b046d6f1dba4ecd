#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// The kinds of goods: what a counter makes, a customer orders and a tray carries. Stored as
/// integers.
CORTADO_ENUM(CommodityType, std::int32_t, Null, Coffee, Frappuccino, Latte, MilkTea, Cake,
             CoffeeBean);

}  // namespace game
