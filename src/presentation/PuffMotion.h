#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Node;
class ParticleEffect;
}  // namespace platform

namespace game {

/// Moves the puffs of a particle effect while the effect on its node plays: each child flies
/// from the centre out to where the template put it (or, `inward`, from there into the
/// centre), swelling fast and shrinking away by the end, drifting up by `rise` and turning
/// `turns` times about the vertical. The puffs are flat (scale 0) when the effect is not
/// playing. Game time, after the frame's updates; allocates nothing per frame. Main thread.
class PuffMotion final : public platform::Component {
 public:
  bool inward = false;  ///< gather into the centre instead of bursting out
  float turns = 0.0f;   ///< full turns about the vertical over one play
  float rise = 0.0f;    ///< units the puffs drift up over one play

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  struct Puff {
    platform::Handle<platform::Node> node;
    glm::vec3 rest{0.0f};   // local position in the template: where a burst ends
    glm::vec3 scale{1.0f};  // local scale in the template: the largest it gets
  };
  platform::Handle<platform::ParticleEffect> effect_;
  std::vector<Puff> puffs_;
  bool flat_ = false;  // the puffs were put flat after the last play: nothing moves till the next
};

}  // namespace game
