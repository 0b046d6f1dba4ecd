#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// The one-shot sounds, keys of the "GameData/AudioData" table.
CORTADO_ENUM(AudioType, std::int32_t, Check, LotReward, SignIn, Money, Upgrade, RandomEvent, Stack,
             Unlock, PutIn, GetMoney, BuildDone, GetReward);

}  // namespace game
