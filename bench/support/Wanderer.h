#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/nav/NavAgent.h"
#include "platform/scene/Component.h"

namespace bench {

/// Walks its node's agent from spot to spot of a shared list, a new destination each time the
/// last one is reached: a crowd for the benchmarks to walk about.
class Wanderer : public platform::Component {
 public:
  const std::vector<glm::vec2>* spots = nullptr;  ///< (x, z) of free floor, units
  std::uint32_t next = 0;                         ///< index of the next spot
  int arrivals = 0;                               ///< destinations set, the first one included

 protected:
  void OnCreate() override { agent_ = GetNode().GetComponent<platform::NavAgent>(); }
  void OnUpdate() override {
    platform::NavAgent* agent = agent_.Get();
    if (!agent || agent->PathPending() || (agent->HasPath() && !agent->ReachedEndOfPath())) return;
    ++arrivals;
    const glm::vec2 p = (*spots)[next++ % spots->size()];
    agent->SetDestination({p.x, 0.0f, p.y});
  }

 private:
  platform::Handle<platform::NavAgent> agent_;
};

}  // namespace bench
