#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/EnumNames.h"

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
};

}  // namespace game
