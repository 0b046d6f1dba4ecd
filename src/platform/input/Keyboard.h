#pragma once

#include <glm/glm.hpp>

#include "platform/input/InputQueue.h"

namespace platform {

/// The keys as components read them in a frame: presses of this frame and keys held now.
/// Developer keys are F1, F2, F3, F5 and F6; WASD and the arrows steer. Main thread.
class Keyboard {
 public:
  /// Reads `input`, the world's queue (World::Input) in game code.
  explicit Keyboard(const InputQueue& input) : input_(&input) {}

  [[nodiscard]] bool Held(Key key) const { return input_->IsKeyHeld(key); }
  /// True in the frame the key went down.
  [[nodiscard]] bool Pressed(Key key) const { return input_->WasKeyPressed(key); }
  /// Steering from WASD and the arrow keys: x right, y up the screen; opposite keys cancel and
  /// diagonals are scaled to length 1, so the result is inside the unit circle.
  [[nodiscard]] glm::vec2 Steering() const;

 private:
  const InputQueue* input_;
};

}  // namespace platform
