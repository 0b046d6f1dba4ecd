#include "platform/anim/ParticleEffect.h"

#include "platform/scene/World.h"

namespace platform {

void ParticleEffect::Play() {
  playing_ = true;
  elapsed_ = 0.0f;
}

void ParticleEffect::Stop() {
  if (!playing_) return;
  playing_ = false;
  // Copied: the callback may replace itself or destroy this effect's node.
  if (auto callback = onStopped) callback();
}

void ParticleEffect::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() { playing_ = false; }

void ParticleEffect::OnUpdate() {
  if (!playing_) return;
  elapsed_ += GetWorld().GetTime().deltaTime;
  if (!loop && elapsed_ >= duration) Stop();
}

}  // namespace platform
