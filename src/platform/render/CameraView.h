#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

/// Where the scene is seen from: a pose and a perspective lens. The world is left-handed, so the
/// camera looks along its +z.
struct CameraView {
  glm::vec3 position{0.0f, 17.0f, -17.0f};  ///< units
  glm::quat rotation =
      glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));  ///< 45 degrees down
  float fieldOfView = 40.0f;                                    ///< vertical, degrees
  float nearPlane = 0.3f;                                       ///< units
  float farPlane = 300.0f;                                      ///< units

  [[nodiscard]] glm::mat4 View() const;
  [[nodiscard]] glm::mat4 Projection(float aspect) const;
  /// Projection times view for a window of `aspect` = width / height.
  [[nodiscard]] glm::mat4 ViewProjection(float aspect) const { return Projection(aspect) * View(); }
};

}  // namespace platform
