/*
 * Builds the camera's matrices: View inverts its pose, and Projection maps left-handed depth to
 * OpenGL's -1..1.
 */
#include "platform/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

glm::mat4 CameraView::View() const {
  return glm::inverse(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation));
}

glm::mat4 CameraView::Projection(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

}  // namespace platform
