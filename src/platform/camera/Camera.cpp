/*
 * Turns a node's pose and the world's screen size into view and projection matrices, and uses them
 * both ways: world points to pixels and pixels to rays. Cameras report to the world's CameraBrain,
 * if there is one, when enabled and disabled. Main asks that brain first and walks the node tree
 * only without one.
 */
#include "platform/camera/Camera.h"

#include <algorithm>

#include "platform/camera/CameraBrain.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// Walks depth first, a node before its children, skipping inactive subtrees. The first live camera
// is kept as the fallback; a tagged one ends the search through the loop conditions.
void FindCameras(Node& node, Camera*& tagged, Camera*& first) {
  if (!node.ActiveInHierarchy()) return;
  for (std::size_t i = 0; i < node.ComponentCount() && !tagged; ++i)
    if (auto* c = dynamic_cast<Camera*>(node.ComponentAt(i)); c && c->IsLive()) {
      if (!first) first = c;
      if (node.HasTag("MainCamera")) tagged = c;
    }
  for (std::size_t i = 0; i < node.ChildCount() && !tagged; ++i)
    FindCameras(*node.Child(i), tagged, first);
}

}  // namespace

float Camera::Aspect() const {
  const Screen& s = GetWorld().GetScreen();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  const Node& node = GetNode();
  const glm::vec3 eye = node.Position();
  return glm::lookAtLH(eye, eye + node.Forward(), node.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  const float nearPlane = std::max(nearClip, 1e-4f);
  // The far plane is at least twice the near one, so the depth range cannot collapse: near 0.3
  // with far 0.1 gives a far plane of 0.6.
  return glm::perspectiveLH_NO(fov, Aspect(), nearPlane, std::max(farClip, nearPlane * 2.0f));
}

glm::vec3 Camera::ProjectToScreen(const glm::vec3& world) const {
  const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
  const Screen& s = GetWorld().GetScreen();
  // w is the view depth; a point on the camera plane would divide by zero.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(s.width),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(s.height), clip.w};
}

Ray Camera::RayThroughPixel(const glm::vec2& pixel) const {
  const Screen& s = GetWorld().GetScreen();
  // Undoes the mapping in ProjectToScreen: x 200 on a screen 800 wide gives -0.5. The minimum of 1
  // avoids dividing by zero on an empty screen.
  const glm::vec2 ndc(pixel.x / std::max(s.width, 1) * 2.0f - 1.0f,
                      pixel.y / std::max(s.height, 1) * 2.0f - 1.0f);
  const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  // The inverse projection leaves homogeneous points, which must be divided by w before they can
  // be subtracted.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Camera* Camera::Main(World& world) {
  if (auto* brain = world.GetSystem<CameraBrain>()) return brain->MainCamera();
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  for (std::size_t i = 0; i < world.RootCount() && !tagged; ++i)
    FindCameras(*world.Root(i), tagged, first);
  return tagged ? tagged : first;
}

void Camera::OnEnable() {
  if (auto* brain = GetWorld().GetSystem<CameraBrain>()) brain->Add(this);
}

void Camera::OnDisable() {
  if (auto* brain = GetWorld().GetSystem<CameraBrain>()) brain->Remove(this);
}

}  // namespace platform
