/*
 * Stores shape weights in a list that grows on writes, never on reads.
 */
#include "platform/anim/BlendShapes.h"

#include <algorithm>

namespace platform {

void BlendShapes::SetBlendShapeWeight(int index, float weight) {
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  // Setting shape 3 first also creates shapes 0 to 2 at weight 0.
  if (i >= weights.size()) weights.resize(i + 1, 0.0f);
  weights[i] = std::clamp(weight, 0.0f, 100.0f);
}

float BlendShapes::GetBlendShapeWeight(int index) const {
  const auto i = static_cast<std::size_t>(index);
  return index >= 0 && i < weights.size() ? weights[i] : 0.0f;
}

}  // namespace platform
