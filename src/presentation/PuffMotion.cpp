/*
 * Works out each puff's pose from the effect's elapsed time and the rest pose recorded in
 * OnCreate, never from the previous frame, so no error builds up. Children added after OnCreate
 * are not moved.
 */
#include "presentation/PuffMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/ParticleEffect.h"
#include "platform/scene/Node.h"

namespace game {

void PuffMotion::OnCreate() {
  effect_ = GetNode().GetComponent<platform::ParticleEffect>();
  const platform::Node& node = GetNode();
  puffs_.reserve(node.ChildCount());
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    platform::Node* child = node.Child(i);
    puffs_.push_back({child, child->LocalPosition(), child->LocalScale()});
  }
}

void PuffMotion::OnLateUpdate() {
  const platform::ParticleEffect* effect = effect_.Get();
  const bool playing = effect && effect->IsPlaying() && effect->duration > 0.0f;
  // The first frame without play still runs on, to set the scales to 0; later ones stop here.
  if (!playing && flat_) return;
  flat_ = !playing;
  float t = 0.0f;
  if (playing) {
    const float played = effect->Elapsed() / effect->duration;
    // After 2.25 plays a looping effect is at 0.25, while any other stays at 1.
    t = effect->loop ? played - std::floor(played) : std::min(played, 1.0f);
  }
  // Halfway through, a burst is already 0.75 of the way out, and a gathering puff still has 0.75
  // of its way to go.
  const float reach = inward ? 1.0f - t * t : 1.0f - (1.0f - t) * (1.0f - t);
  // Swells quickly, is largest a quarter of the way through and gone at the end.
  const float size = playing ? std::sin(glm::pi<float>() * std::sqrt(t)) : 0.0f;
  const glm::quat turn = glm::angleAxis(glm::two_pi<float>() * turns * t, glm::vec3(0, 1, 0));
  for (const Puff& puff : puffs_) {
    platform::Node* node = puff.node.Get();
    if (!node) continue;
    node->SetLocalPosition(turn * (puff.rest * reach) + glm::vec3(0, rise * t, 0));
    node->SetLocalScale(puff.scale * size);
  }
}

}  // namespace game
