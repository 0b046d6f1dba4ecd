/*
 * Passes each call straight to the one TweenPool made in the constructor, which holds the tweens
 * and does the work, so no tween state lives here.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/tween/TweenPool.h"

namespace platform {

TweenSystem::TweenSystem() : pool_(std::make_unique<TweenPool>()) {}

// Defaulted here, where TweenPool is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::Create(Object& target, const TweenAccessor& accessor, TweenBlend blend,
                                const glm::vec4& end, float seconds) {
  return pool_->Create(target, accessor, blend, end, seconds);
}

TweenHandle TweenSystem::CreatePath(Object& target, const TweenAccessor& accessor,
                                    std::span<const glm::vec3> points, float seconds) {
  return pool_->CreatePath(target, accessor, points, seconds);
}

SequenceHandle TweenSystem::CreateSequence() { return pool_->CreateSequence(); }

int TweenSystem::KillById(std::string_view id) { return pool_->KillById(id); }

int TweenSystem::KillTarget(const Object& target, bool complete) {
  return pool_->KillTarget(target, complete);
}

std::size_t TweenSystem::ActiveCount() const { return pool_->ActiveCount(); }

void TweenSystem::OnUpdate(World& world) { pool_->Update(world); }

}  // namespace platform
