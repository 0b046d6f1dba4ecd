/*
 * Each tween here hands Tween::To a getter, a setter, an end value and a duration; the setter
 * writes just the one component being animated.
 */
#include "platform/ui/UiTween.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

TweenHandle UiTween::Fade(Graphic& graphic, float alpha, float seconds) {
  return Tween::To<Graphic, float>(
      graphic, [](const Graphic& g) { return g.color.a; },
      [](Graphic& g, float a) { g.color.a = a; }, alpha, seconds);
}

TweenHandle UiTween::Fill(Image& image, float amount, float seconds) {
  return Tween::To<Image, float>(
      image, [](const Image& i) { return i.FillAmount(); },
      [](Image& i, float f) { i.SetFillAmount(f); }, amount, seconds);
}

TweenHandle UiTween::AnchorMoveX(RectTransform& rect, float x, float seconds) {
  return Tween::To<RectTransform, float>(
      rect, [](const RectTransform& r) { return r.AnchoredPosition().x; },
      [](RectTransform& r, float v) {
        // Reads y again on every write, so a change made to y while the tween runs is kept.
        r.SetAnchoredPosition({v, r.AnchoredPosition().y});
      },
      x, seconds);
}

}  // namespace platform
