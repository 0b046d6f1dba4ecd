#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// How customers sit at a table: bar counters with the bar pose, every other kind with the deck
/// pose. No table carries TakeAway; it is the kind of a customer in a takeaway queue.
CORTADO_ENUM(DiningTableType, std::int32_t, Deck, Vip, BarCounter, TakeAway);

}  // namespace game
