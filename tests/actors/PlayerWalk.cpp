#include "actors/PlayerWalk.h"

namespace test {
namespace {

constexpr glm::vec2 Touch{540.0f, 1000.0f};  // on the touch area, above the joystick's rest
constexpr float DragPixels = 100.0f;

}  // namespace

glm::vec2 PlayerWalk::At() const {
  const glm::vec3 p = scene_.Player().GetNode().Position();
  return {p.x, p.z};
}

bool PlayerWalk::To(glm::vec2 point, float within, double maxSeconds) {
  return scene_.t.StepUntil(
      [&] {
        const glm::vec2 offset = point - At();
        const float distance = glm::length(offset);
        if (distance <= within) return true;
        if (!down_) {
          scene_.t.PointerDown(Touch.x, Touch.y);
          down_ = true;
        }
        // Pointer y grows up the screen, which is +z on the floor.
        const glm::vec2 drag = offset / distance * DragPixels;
        scene_.t.PointerMove(Touch.x + drag.x, Touch.y + drag.y);
        return false;
      },
      maxSeconds);
}

void PlayerWalk::Release() {
  if (!down_) return;
  scene_.t.PointerUp(Touch.x, Touch.y);
  down_ = false;
  scene_.t.Step();
}

}  // namespace test
