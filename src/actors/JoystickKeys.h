#pragma once

#include "actors/DragController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace game {

/// Steers with WASD and the arrow keys by working the joystick as a finger would: the knob is
/// pushed from the base's rest position towards the keys' direction, to the rim, with the
/// state `Move`; letting go of the keys stops it like the end of a drag. A finger on the
/// joystick wins: keys pressed meanwhile are ignored. Main thread, per frame.
class JoystickKeys final : public platform::Component {
 public:
  platform::Handle<DragController> drag;  ///< the knob; none: the keys do nothing

 protected:
  void OnUpdate() override;

 private:
  bool steering_ = false;  // the keys hold the joystick now
};

}  // namespace game
