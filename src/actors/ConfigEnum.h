#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// The joystick's touch state, read by the player to walk, stop or wait.
CORTADO_ENUM(ConfigEnum, std::int32_t,
             Default,  // the player has handled a release: nothing to do
             Down,     // a finger touches the area or the knob: nothing to do yet
             Up,       // the finger is lifted or a drag ended: stop once
             Move);    // the finger drags: walk

}  // namespace game
