/*
 * Converts window pixels into canvas units and anchored positions.
 */
#include "platform/input/ScreenSpace.h"

#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

glm::vec2 ScreenSize(World& world) {
  return {static_cast<float>(world.GetScreen().width),
          static_cast<float>(world.GetScreen().height)};
}

glm::vec2 ScreenToCanvas(const Canvas& canvas, glm::vec2 screen, glm::vec2 screenSize) {
  // With a 1080 x 1920 window and scale 2, pixel (1080, 960) becomes (270, 0).
  return (screen - screenSize * 0.5f) / canvas.ScaleFactor();
}

glm::vec2 ScreenToAnchoredPosition(const RectTransform& rect, glm::vec2 screen) {
  const Node& node = rect.GetNode();
  const glm::vec3 target(screen, 0.0f);
  const glm::vec3 local = node.Parent() ? node.Parent()->ToLocalPoint(target) : target;
  // Adds the offset from the node's current local position, so the anchors need not be worked out.
  return rect.AnchoredPosition() + (glm::vec2(local) - glm::vec2(node.LocalPosition()));
}

}  // namespace platform
