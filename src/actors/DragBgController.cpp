/*
 * Passes touches on the area to the knob's DragController: a press moves the base to the finger,
 * dragging places the knob relative to that point, and release returns the base to its resting
 * place.
 */
#include "actors/DragBgController.h"

#include "platform/scene/Node.h"

namespace game {

void DragBgController::OnCreate() {
  remoteBg = GetNode().Find("RemoteBg");
  if (platform::Node* core = GetNode().Find("RemoteBg/Core"))
    drag = core->GetComponent<DragController>();
}

void DragBgController::OnPointerDown(const platform::PointerEvent& e) {
  if (!drag || !remoteBg) return;
  drag->downType = ConfigEnum::Down;
  nowPos = e.position;
  remoteBg->SetPosition(glm::vec3(nowPos, 0.0f));
  drag->Down();
}

void DragBgController::OnDrag(const platform::PointerEvent& e) {
  // A stopped drag ignores the rest of the touch; the next press lifts this through Down().
  if (!drag || drag->Stopped()) return;
  drag->downType = ConfigEnum::Move;
  drag->PlaceKnob(nowPos, e.position);
}

void DragBgController::OnPointerUp(const platform::PointerEvent&) {
  if (!drag || !remoteBg) return;
  drag->downType = ConfigEnum::Up;
  remoteBg->SetPosition(glm::vec3(drag->moveBackPos, 0.0f));
}

void DragBgController::OnEndDrag(const platform::PointerEvent&) {
  if (!drag) return;
  drag->downType = ConfigEnum::Up;
  platform::Node& knob = drag->GetNode();
  knob.SetPosition(glm::vec3(nowPos, 0.0f));
  // Zero relative to the base, so DragController reads no deflection afterwards.
  knob.SetLocalPosition(glm::vec3(0.0f));
  drag->Up();
}

}  // namespace game
