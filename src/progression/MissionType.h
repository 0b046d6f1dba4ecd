#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// What a daily mission counts; stored as its integer.
CORTADO_ENUM(MissionType, std::int32_t,
             Money,        // money picked up, by amount
             Serve,        // items handed to customers by the player
             Unlock,       // buildings unlocked
             RandomEvent,  // random-event rewards taken
             Last);        // other missions of the day claimed

}  // namespace game
