#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/scene/EnumNames.h"
#include "platform/storage/RecordFields.h"

namespace game {

/// What a bought upgrade does to the player.
CORTADO_ENUM(UpgradeType, std::int32_t, Tray, Car, MaxCoffee);

/// One upgrade sold at a staff desk, stored as a JSON record in this field order.
struct UpgradeDetails {
  std::string name;      ///< stored; not read by play
  std::string describe;  ///< stored; not read by play
  bool unlock = false;   ///< bought
  int upgradeCost = 0;   ///< coins
  int curLevel = 1;      ///< raised by 1 on purchase; the tray's level sets its size
  int maxLevel = 1;      ///< stored; not read by play
  int attribute = 0;     ///< stored; not read by play
  UpgradeType upgradeType = UpgradeType::Tray;

  static constexpr auto Fields() {
    return std::tuple{platform::Field("name", &UpgradeDetails::name),
                      platform::Field("describe", &UpgradeDetails::describe),
                      platform::Field("unlock", &UpgradeDetails::unlock),
                      platform::Field("upgradeCost", &UpgradeDetails::upgradeCost),
                      platform::Field("curLevel", &UpgradeDetails::curLevel),
                      platform::Field("maxLevel", &UpgradeDetails::maxLevel),
                      platform::Field("attribute", &UpgradeDetails::attribute),
                      platform::Field("upgradeType", &UpgradeDetails::upgradeType)};
  }
};

}  // namespace game
