#include "presentation/SceneUiRotate.h"

#include "platform/camera/Camera.h"
#include "platform/scene/Node.h"

namespace game {

void SceneUiRotate::OnStart() { FindCamera(); }

void SceneUiRotate::FindCamera() {
  if (platform::Camera* camera = platform::Camera::Main(GetWorld())) camera_ = &camera->GetNode();
}

void SceneUiRotate::OnLateUpdate() {
  if (!camera_) FindCamera();  // the camera may come into the scene after the label
  if (!camera_) return;
  look_.Along(GetNode(), camera_->Forward());
}

}  // namespace game
