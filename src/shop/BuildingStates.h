#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// Where a building stands; it only ever moves forward. Stored as its integer in build records.
CORTADO_ENUM(BuildingStates, std::int32_t,
             NotShow,   // hidden: neither model nor pad, the pad's trigger off
             NeedGold,  // purchasable: the pad with its price and ring, trigger on, model hidden
             Show);     // bought: the model, no pad

}  // namespace game
