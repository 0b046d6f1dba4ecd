/*
 * Sets the effect's stop callback to switch the node off, holding the node by handle in case it is
 * gone by then.
 */
#include "presentation/ParticleSystemStatus.h"

#include "platform/anim/ParticleEffect.h"
#include "platform/scene/Node.h"

namespace game {

void ParticleSystemStatus::OnStart() {
  auto* effect = GetNode().GetComponent<platform::ParticleEffect>();
  if (!effect) return;
  effect->onStopped = [node = platform::Handle<platform::Node>(&GetNode())] {
    if (node) node->SetActive(false);
  };
}

}  // namespace game
