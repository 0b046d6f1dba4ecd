#pragma once

namespace platform {

class World;

/// An engine service that takes part in the frame (physics, tweens, cameras, UI, drawing).
/// Each hook runs after the components' calls of the same phase, in the order systems were added.
class System {
 public:
  virtual ~System() = default;
  virtual void OnInput(World& /*world*/) {}       ///< phase 1: the frame's input events
  virtual void OnFixedStep(World& /*world*/) {}   ///< phase 3, after components: triggers
  virtual void OnUpdate(World& /*world*/) {}      ///< phase 4, after components: agents, tweens
  virtual void OnLateUpdate(World& /*world*/) {}  ///< phase 6, after components: camera brain
  virtual void OnDraw(World& /*world*/) {}        ///< phase 7
};

}  // namespace platform
