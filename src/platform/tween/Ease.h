#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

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

namespace ease_detail {

constexpr float Overshoot = 1.70158f;
constexpr float HalfPi = std::numbers::pi_v<float> / 2.0f;

}  // namespace ease_detail

/// The eased progress of `x` (elapsed / duration, 0..1). Back eases overshoot outside 0..1.
/// Inline: it runs for every tween every frame.
[[nodiscard]] inline float Evaluate(Ease ease, float x) {
  if (ease == Ease::OutQuad) return -x * (x - 2.0f);  // the default: most tweens, before the jump
  switch (ease) {
    case Ease::Linear:
    case Ease::Flash:
      return x;
    case Ease::InQuad:
      return x * x;
    case Ease::OutQuad:
      return -x * (x - 2.0f);
    case Ease::InOutQuad:
      return x < 0.5f ? 2.0f * x * x : 1.0f - 2.0f * (1.0f - x) * (1.0f - x);
    case Ease::InCubic:
      return x * x * x;
    case Ease::OutCubic: {
      const float u = x - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      const float u = 1.0f - x;
      return x < 0.5f ? 4.0f * x * x * x : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine:
      return 1.0f - std::cos(x * ease_detail::HalfPi);
    case Ease::OutSine:
      return std::sin(x * ease_detail::HalfPi);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(x * 2.0f * ease_detail::HalfPi));
    case Ease::InBack:
      return x * x * ((ease_detail::Overshoot + 1.0f) * x - ease_detail::Overshoot);
    case Ease::OutBack: {
      const float u = x - 1.0f;
      return u * u * ((ease_detail::Overshoot + 1.0f) * u + ease_detail::Overshoot) + 1.0f;
    }
    case Ease::InOutBack: {
      constexpr float S = ease_detail::Overshoot * 1.525f;
      if (x < 0.5f) {
        const float u = 2.0f * x;
        return 0.5f * (u * u * ((S + 1.0f) * u - S));
      }
      const float u = 2.0f * x - 2.0f;
      return 0.5f * (u * u * ((S + 1.0f) * u + S) + 2.0f);
    }
  }
  return x;
}

}  // namespace platform
