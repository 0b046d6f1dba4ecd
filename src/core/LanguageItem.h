#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// The languages the game speaks; stored as integers. Here in core because the tuning constants
/// hold the current one.
CORTADO_ENUM(LanguageItem, std::int32_t, English, Chinese, ChineseTw);

}  // namespace game
