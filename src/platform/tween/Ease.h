#pragma once

#include <cstdint>

namespace platform {

/// Easing curves of tweens and sequences. Flash with its default settings equals Linear.
enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,  ///< the default of a tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  Flash,
};

/// The eased progress of `x` (elapsed / duration, 0..1). Back eases overshoot outside 0..1.
[[nodiscard]] float Evaluate(Ease ease, float x);

}  // namespace platform
