#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace platform {

class ComponentRegistry;

/// The pressable part shared by buttons and toggles: an interactable switch and the tints it
/// gives the Graphic on its node (white when idle). A non-interactable one still stops pointers
/// (its graphic is hit) but does not react.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler {
 public:
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};   ///< while a pointer holds it down
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};  ///< while not interactable

  [[nodiscard]] bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  /// A pointer is holding it down (only while interactable).
  [[nodiscard]] bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& e) final;
  void OnPointerUp(const PointerEvent& e) final;
  void OnPointerClick(const PointerEvent& e) final;

 protected:
  Selectable() = default;
  /// A click by an interactable element.
  virtual void OnPress() = 0;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterUiComponents(ComponentRegistry&);
  void ApplyTint();

  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace platform
