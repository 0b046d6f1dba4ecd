/*
 * Holds the pressed and interactable state and recolours the node's Graphic through ApplyTint
 * after each change.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Switching off in mid-press drops the press; switching on again does not bring it back.
  if (!interactable_) pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent& /*e*/) {
  pressed_ = interactable_;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent& /*e*/) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerClick(const PointerEvent& /*e*/) {
  // Checked again here because the element may have been switched off since the press.
  if (interactable_ && IsLive()) OnPress();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = GetNode().GetComponent<Graphic>();
  if (!graphic) return;
  graphic->SetStateTint(!interactable_ ? disabledTint : pressed_ ? pressedTint : Color{});
}

}  // namespace platform
