#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

namespace platform {

class World;

/// A ray in world space.
struct Ray {
  glm::vec3 origin{0.0f};                 ///< world units
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
};

/// The view the scene is drawn from: its node's position and rotation (looking along the node's
/// +z, left-handed), a vertical field of view and clip planes; the aspect follows the world's
/// screen. The camera brain moves it. Main thread only.
class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClip = 0.3f;      ///< units
  float farClip = 1000.0f;    ///< units

  /// Screen width over height.
  [[nodiscard]] float Aspect() const;
  /// World to view space (left-handed: +z ahead).
  [[nodiscard]] glm::mat4 ViewMatrix() const;
  /// View to clip space, depth -1..1 (GL conventions).
  [[nodiscard]] glm::mat4 ProjectionMatrix() const;
  /// Window pixels (origin bottom left) in x, y; in z the distance in front of the camera, in
  /// units (negative behind it).
  [[nodiscard]] glm::vec3 ProjectToScreen(const glm::vec3& world) const;
  /// The ray from the near plane through a window pixel (origin bottom left).
  [[nodiscard]] Ray RayThroughPixel(const glm::vec2& pixel) const;

  /// The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
  static Camera* Main(World& world);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
