/*
 * Turns the knob's local offset from its base into the horizontal and vertical values each frame.
 * Touches arrive through its own handlers or from DragBgController, and both place the knob
 * through PlaceKnob. Down and Up also fade the knob and base images in and out.
 */
#include "actors/DragController.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace game {

void DragController::OnCreate() {
  knobImage_ = GetNode().GetComponent<platform::Image>();
  if (platform::Node* base = GetNode().Parent()) baseImage_ = base->GetComponent<platform::Image>();
}

void DragController::OnStart() {
  platform::Node* base = GetNode().Parent();
  if (!base) return;
  moveBackPos = glm::vec2(base->Position());
  if (auto* rect = base->GetComponent<platform::RectTransform>()) {
    const auto corners = rect->WorldCorners();
    // Half the width between two corners: x values of 200 and 500 give a radius of 150.
    maxRadius = (corners[2].x - corners[1].x) * 0.5f;
  }
}

void DragController::OnUpdate() {
  horizontal = GetNode().LocalPosition().x;
  vertical = GetNode().LocalPosition().y;
}

void DragController::Paint(float alpha) {
  for (platform::Image* image : {knobImage_.Get(), baseImage_.Get()})
    if (image) image->color = platform::Color{1.0f, 1.0f, 1.0f, alpha};
}

void DragController::Down() {
  stopped_ = false;
  Paint(0.7f);
}

void DragController::Up() { Paint(0.0f); }

void DragController::Stop() {
  stopped_ = true;
  downType = ConfigEnum::Up;
  GetNode().SetPosition(glm::vec3(moveBackPos, 0.0f));
  GetNode().SetLocalPosition(glm::vec3(0.0f));
  Up();
}

void DragController::PlaceKnob(glm::vec2 anchor, glm::vec2 pointer) {
  const glm::vec2 offset = pointer - anchor;
  const float length = glm::length(offset);
  const float r = glm::clamp(length, 0.0f, maxRadius);
  // Keeps the direction and limits the distance. An offset of (30, 40) is 50 long; with a radius
  // of 25 it is halved to (15, 20). A zero offset skips the division.
  const glm::vec2 at = length > 0.0f ? anchor + offset * (r / length) : anchor;
  GetNode().SetPosition(glm::vec3(at, 0.0f));
}

void DragController::OnPointerDown(const platform::PointerEvent&) {
  downType = ConfigEnum::Down;
  Down();
}

void DragController::OnPointerUp(const platform::PointerEvent&) {
  downType = ConfigEnum::Up;
  Up();
}

void DragController::OnDrag(const platform::PointerEvent& e) {
  if (stopped_) return;
  downType = ConfigEnum::Move;
  // Measured from the base's resting place, not from where the touch began.
  PlaceKnob(moveBackPos, e.position);
}

void DragController::OnEndDrag(const platform::PointerEvent&) { Stop(); }

}  // namespace game
