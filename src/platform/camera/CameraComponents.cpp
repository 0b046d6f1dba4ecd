/*
 * Ties the names used in scene files to public members of the two camera components. Scene data
 * must spell these strings exactly, so changing one breaks existing scenes, while a C++ member can
 * be renamed freely.
 */
#include "platform/camera/CameraComponents.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterCameraComponents(ComponentRegistry& registry) {
  registry.Add<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip);
  registry.Add<VirtualCamera>("VirtualCamera")
      .Field("priority", &VirtualCamera::priority)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("fieldOfView", &VirtualCamera::fieldOfView);
}

}  // namespace platform
