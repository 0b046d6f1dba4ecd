#pragma once

#include "platform/scene/Component.h"

namespace game {

/// Hides its node when the particle effect on the same node has finished playing, so that a
/// pooled effect goes back to its pool. Main thread.
class ParticleSystemStatus final : public platform::Component {
 protected:
  void OnStart() override;
};

}  // namespace game
