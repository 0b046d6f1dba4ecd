#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SettledTurn.h"

namespace platform {
class Node;
}

namespace game {

/// Keeps a label that floats in the scene parallel to the screen: after the frame's updates its
/// node looks the way the main camera looks. It copies the camera's direction rather than aiming
/// at the camera, so a label off to one side does not tilt towards it. (World canvases take
/// pointers through the main camera already, so it has no event camera to set.) Main thread.
class SceneUiRotate final : public platform::Component {
 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void FindCamera();

  platform::Handle<platform::Node> camera_;  // the main camera's node
  platform::SettledLook look_;
};

}  // namespace game
