#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string_view>

#include "platform/scene/System.h"
#include "platform/tween/TweenAccessor.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class TweenPool;

/// Owns and drives every tween and sequence of one world. Its update runs after the
/// components' per-frame calls: game-time tweens advance by deltaTime, real-time ones by
/// unscaledDeltaTime. Tweens made during that update first advance in the next frame.
/// A frame after any object was removed checks every tween's target, so costs more.
/// Tween objects are pooled: a steady stream of tweens allocates nothing. Main thread only.
class TweenSystem final : public System {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// A tween of one value of `target` towards `end` (packed, see PackValue) over `seconds`.
  TweenHandle Create(Object& target, const TweenAccessor& accessor, TweenBlend blend,
                     const glm::vec4& end, float seconds);
  /// A path tween: `points` follow the value at start, which is the implicit first point.
  TweenHandle CreatePath(Object& target, const TweenAccessor& accessor,
                         std::span<const glm::vec3> points, float seconds);
  SequenceHandle CreateSequence();

  /// Kills every top-level tween with this id without completing it; returns how many.
  int KillById(std::string_view id);
  /// Kills every top-level tween of `target`, completing each first when asked.
  int KillTarget(const Object& target, bool complete = false);
  /// Live top-level tweens and sequences (nested ones not counted).
  [[nodiscard]] std::size_t ActiveCount() const;

  void OnUpdate(World& world) override;

 private:
  std::unique_ptr<TweenPool> pool_;
};

}  // namespace platform
