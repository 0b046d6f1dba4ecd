#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Report.h"

namespace platform {

class ComponentRegistry;

/// Moves its node on the ground plane from the keys (WASD or arrows) and pointer drags: a
/// developer's free mover and the stand-in player of the test scene. Reports its position.
class KeyMover : public Component {
 public:
  float speed = 4.0f;       ///< units per second of game time while a key is held
  float dragScale = 0.01f;  ///< units per pixel of pointer drag (x → x, y → z)

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  ReportHandle report_;
  bool dragging_ = false;
  float lastX_ = 0.0f;
  float lastY_ = 0.0f;
};

/// Registers the engine core's own components (KeyMover).
void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace platform
