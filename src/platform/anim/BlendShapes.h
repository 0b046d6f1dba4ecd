#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace platform {

/// Blend-shape weights of a deformable mesh on this node (a drink's fill level). The renderer
/// reads them; weight 0 is the base mesh, 100 the full shape. Main thread only.
class BlendShapes final : public Component {
 public:
  std::vector<float> weights;  ///< 0..100 per shape, by index

  /// Sets shape `index` (clamped to 0..100); a negative index is ignored.
  void SetBlendShapeWeight(int index, float weight);
  /// The weight of shape `index`, 0 for a shape never set.
  [[nodiscard]] float GetBlendShapeWeight(int index) const;
};

}  // namespace platform
