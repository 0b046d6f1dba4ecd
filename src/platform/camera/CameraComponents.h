#pragma once

namespace platform {

class ComponentRegistry;

/// Registers the camera components for scene files: "Camera" (fieldOfView, nearClip, farClip)
/// and "VirtualCamera" (priority, follow, lookAt, followOffset, fieldOfView).
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace platform
