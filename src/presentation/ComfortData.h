#pragma once

#include <cstdint>
#include <tuple>

#include "platform/scene/EnumNames.h"
#include "platform/storage/JsonFields.h"

namespace game {

/// Where the joystick rests between touches: as the level places it, or towards the thumb of
/// the hand that holds the phone.
CORTADO_ENUM(JoystickSide, std::int32_t, Middle, Left, Right);

/// The page's choices for comfortable play on a phone, stored under "Comfort" (apart from
/// "Settings", which keeps its own fields).
struct ComfortData {
  JoystickSide joystickSide = JoystickSide::Middle;
  bool largeText = false;  ///< every label drawn larger

  static constexpr auto Fields() {
    return std::tuple{platform::Field("joystickSide", &ComfortData::joystickSide),
                      platform::Field("largeText", &ComfortData::largeText)};
  }
};

}  // namespace game
