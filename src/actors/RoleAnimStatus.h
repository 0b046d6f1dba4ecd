#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// The "Status" pose of an animation controller, shared by the player, customers, waiters and
/// station staff. The names are also the figures' clip names.
CORTADO_ENUM(RoleAnimStatus, std::int32_t, NormalIdle, NormalRun, ServeRun, ServeIdle, Move,
             Computer, DeckSitDown, BarCounterSitDown, MakingCoffee, DeckStandUp, BarCounterStandUp,
             ManagerIdle);

}  // namespace game
