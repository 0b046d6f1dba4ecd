/*
 * Combines the held keys into one steering vector, an axis at a time; WASD and arrows for the same
 * direction count once.
 */
#include "platform/input/Keyboard.h"

namespace platform {

glm::vec2 Keyboard::Steering() const {
  const auto axis = [this](Key minus1, Key minus2, Key plus1, Key plus2) {
    const float plus = Held(plus1) || Held(plus2) ? 1.0f : 0.0f;
    const float minus = Held(minus1) || Held(minus2) ? 1.0f : 0.0f;
    return plus - minus;
  };
  const glm::vec2 steer(axis(Key::A, Key::Left, Key::D, Key::Right),
                        axis(Key::S, Key::Down, Key::W, Key::Up));
  // D with W gives (1, 1), scaled to about (0.71, 0.71); zero skips the division.
  const float length = glm::length(steer);
  return length > 1.0f ? steer / length : steer;
}

}  // namespace platform
