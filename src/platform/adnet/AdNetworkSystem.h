#pragma once

#include "platform/scene/System.h"

namespace platform {

/// Gives the world's ad network (if one is provided) its turn each frame, after the
/// components' per-frame calls, with the frame's real time.
class AdNetworkSystem final : public System {
 public:
  void OnUpdate(World& world) override;
};

}  // namespace platform
