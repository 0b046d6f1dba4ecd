#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace platform {

float Canvas::ScaleFactor(glm::vec2 screen) const {
  if (mode == CanvasMode::WorldSpace) return 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
      screen.y <= 0.0f)
    return 1.0f;  // a bad reference or a minimised window: lay out 1:1 rather than divide by 0
  const glm::vec2 ratio = screen / referenceResolution;
  if (scale == CanvasScale::Expand) return std::min(ratio.x, ratio.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // In log space a blend of 0.5 treats halving the width like halving the height.
  return std::exp2(std::lerp(std::log2(ratio.x), std::log2(ratio.y), match));
}

void Canvas::OnEnable() {
  if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace platform
