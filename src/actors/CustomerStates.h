#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// Where a customer is in its visit: walking in, to a seat or a queue place, waiting with an
/// open order, being served, and walking out by the entrance back to where it came from.
CORTADO_ENUM(CustomerStates, std::int32_t, GoShopEntrance, GoDiningTable, WaitingCoffee,
             CheckTheCoffee, LeaveGoShopEntrance, Leave, TakeAway);

}  // namespace game
