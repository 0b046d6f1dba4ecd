#pragma once

namespace game {

/// The joystick's touch state, read by the player to walk, stop or wait.
enum class ConfigEnum : int {
  Default = 0,  ///< the player has handled a release: nothing to do
  Down = 1,     ///< a finger touches the area or the knob: nothing to do yet
  Up = 2,       ///< the finger is lifted or a drag ended: stop once
  Move = 3,     ///< the finger drags: walk
};

}  // namespace game
