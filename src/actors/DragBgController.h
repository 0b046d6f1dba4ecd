#pragma once

#include <glm/glm.hpp>

#include "actors/DragController.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Node;
}

namespace game {

/// The joystick's touch area: a touch anywhere in it brings the base ("RemoteBg") under the
/// finger and dragging pulls the knob ("RemoteBg/Core") from there. Main thread, input phase.
class DragBgController final : public platform::Component,
                               public platform::PointerDownHandler,
                               public platform::PointerUpHandler,
                               public platform::DragHandler,
                               public platform::EndDragHandler {
 public:
  glm::vec2 nowPos{0.0f};                     ///< where the current touch began, window pixels
  platform::Handle<DragController> drag;      ///< the knob, found at creation
  platform::Handle<platform::Node> remoteBg;  ///< the base, found at creation

  void OnPointerDown(const platform::PointerEvent& e) override;
  void OnPointerUp(const platform::PointerEvent& e) override;
  void OnDrag(const platform::PointerEvent& e) override;
  void OnEndDrag(const platform::PointerEvent& e) override;

 protected:
  void OnCreate() override;
};

}  // namespace game
