#pragma once

#include "platform/tween/TweenHandle.h"

namespace platform {

class Graphic;
class Image;
class RectTransform;

/// Tweens of UI elements, started like Tween's (the world needs its TweenSystem): each returns
/// a handle for chaining. Durations are seconds. Main thread only.
class UiTween {
 public:
  /// The alpha of an image's or a text's colour (the rest of the colour stays live).
  static TweenHandle Fade(Graphic& graphic, float alpha, float seconds);
  /// An image's fill amount, clamped 0..1 by the image.
  static TweenHandle Fill(Image& image, float amount, float seconds);
  /// The x of a rect's anchored position, canvas units.
  static TweenHandle AnchorMoveX(RectTransform& rect, float x, float seconds);
};

}  // namespace platform
