#pragma once

#include <glm/glm.hpp>

#include "actors/ConfigEnum.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace game {

/// The joystick's knob ("RemoteBg/Core" under the touch area): its offset from the base's
/// centre is the steering input and `downType` tells the player what the finger does. Touches
/// that begin on the knob itself drag it around the base's rest position. Positions are window
/// pixels (overlay canvas world space). Main thread, input phase and per frame.
class DragController final : public platform::Component,
                             public platform::PointerDownHandler,
                             public platform::PointerUpHandler,
                             public platform::DragHandler,
                             public platform::EndDragHandler {
 public:
  /// How far the knob may leave the base's centre, window pixels; at the first frame half the
  /// base's width as shown, so the knob stops at the base's visible rim.
  float maxRadius = 100.0f;
  glm::vec2 moveBackPos{
      0.0f};                ///< the base's rest position (window pixels), taken at the first frame
  float horizontal = 0.0f;  ///< knob offset along x from the base's centre, canvas units
  float vertical = 0.0f;    ///< knob offset along y, canvas units
  ConfigEnum downType = ConfigEnum::Default;  ///< written here and, back to Default, by the player

  [[nodiscard]] float Horizontal() const { return horizontal; }
  [[nodiscard]] float Vertical() const { return vertical; }

  /// Pressed look: base and knob white at opacity 0.7.
  void Down();
  /// Released look: base and knob invisible.
  void Up();
  /// Releases the joystick and centres the knob on the base's rest position (the menus call it
  /// to interrupt steering). A finger still down steers no more: only a new press does.
  void Stop();
  [[nodiscard]] bool Stopped() const { return stopped_; }
  /// Puts the knob towards `pointer` from `anchor`, at most `maxRadius` away (window pixels).
  void PlaceKnob(glm::vec2 anchor, glm::vec2 pointer);

  void OnPointerDown(const platform::PointerEvent& e) override;
  void OnPointerUp(const platform::PointerEvent& e) override;
  void OnDrag(const platform::PointerEvent& e) override;
  void OnEndDrag(const platform::PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Paint(float alpha);

  platform::Handle<platform::Image> knobImage_;
  platform::Handle<platform::Image> baseImage_;
  bool stopped_ = false;  // since Stop(), until the next press
};

}  // namespace game
