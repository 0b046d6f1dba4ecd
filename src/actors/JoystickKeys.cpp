/*
 * Lets held keys work the joystick through the same state and calls as a finger, remembering
 * whether the keys hold it so that letting go stops it just once.
 */
#include "actors/JoystickKeys.h"

#include "platform/input/Keyboard.h"
#include "platform/scene/World.h"

namespace game {

void JoystickKeys::OnUpdate() {
  if (!drag) return;
  const glm::vec2 keys = platform::Keyboard(GetWorld().Input()).Steering();
  const bool fingerDown = drag->downType == ConfigEnum::Down || drag->downType == ConfigEnum::Move;
  if (keys == glm::vec2(0.0f)) {
    if (steering_) drag->Stop();
    steering_ = false;
    return;
  }
  // Tested only before the keys take hold, since afterwards `Move` is their own doing.
  if (!steering_ && fingerDown) return;
  if (!steering_) drag->Down();
  steering_ = true;
  drag->downType = ConfigEnum::Move;
  drag->PlaceKnob(drag->moveBackPos, drag->moveBackPos + keys * drag->maxRadius);
}

}  // namespace game
