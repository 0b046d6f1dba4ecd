#pragma once

#include <cstdint>
#include <tuple>

#include "platform/scene/EnumNames.h"
#include "platform/storage/JsonFields.h"

namespace game {

/// The switches of the settings page.
CORTADO_ENUM(SettingItem, std::int32_t, Music, Sound, Vibration);

/// The player's switches, stored under "Settings".
struct SettingsData {
  bool music = true;      ///< background music plays
  bool sound = true;      ///< effects and the building-payment loop play
  bool vibration = true;  ///< purchases and rewards buzz the device

  static constexpr auto Fields() {
    return std::tuple{platform::Field("music", &SettingsData::music),
                      platform::Field("sound", &SettingsData::sound),
                      platform::Field("vibration", &SettingsData::vibration)};
  }
};

}  // namespace game
