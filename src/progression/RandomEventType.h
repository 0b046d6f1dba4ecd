#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// The bonus events; a type's name is part of its resource paths ("Prefab/DoubleTime").
CORTADO_ENUM(RandomEventType, std::int32_t, DoubleTime);

}  // namespace game
