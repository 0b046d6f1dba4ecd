#pragma once

#include <glm/vec3.hpp>

#include "core/LanguageItem.h"

namespace game {

/// The tuning constants. Only `language` changes at run time (the settings set it at start).
struct Config {
  static constexpr float UseMoneyCountDownTime = 0.5f;    ///< s on a pad before paying starts
  static constexpr float CreateCustomerTime = 5.0f;       ///< s between customer spawns
  static constexpr int CustomerDropMoneyNum = 4;          ///< coins a paying customer drops
  static constexpr float CustomerDropMoneyScope = 3.5f;   ///< half-width of the drop square, units
  static constexpr float CreateCommodityTime = 2.0f;      ///< s to make one drink
  static constexpr float CreateCakeCommodityTime = 5.0f;  ///< s to make one cake
  static constexpr float CommodityHeight = 0.81f;         ///< stacking step on the tray, units
  static constexpr float CommodityTableHeight = 0.65f;    ///< stacking step on a counter, units
  static constexpr float CoffeeBeanPutInTime = 0.5f;      ///< s between beans the car unloads
  static constexpr float PutInCoffeeBeanMachineDelay = 0.25f;         ///< s between beans put in
  static constexpr float RandomEventDoubleTimeTimed = 80.0f;          ///< s of double time
  static constexpr glm::vec3 WaiterCameraOffset{0.0f, 9.0f, -11.0f};  ///< new-waiter camera
  static inline LanguageItem language = LanguageItem::English;        ///< the current language
  static inline bool adIsRelease = true;  ///< production ad units (false: the test units)
};

}  // namespace game
