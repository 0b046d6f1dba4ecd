/*
 * Builds UI tweens by giving To a getter and a setter for one float of a component.
 */
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

TweenHandle Tween::Fade(Graphic& graphic, float alpha, float seconds) {
  return To<Graphic, float>(
      graphic, [](const Graphic& g) { return g.color.a; },
      [](Graphic& g, float a) { g.color.a = a; }, alpha, seconds);
}

TweenHandle Tween::Fill(Image& image, float amount, float seconds) {
  // The setter clamps to 0..1, so an eased value of 1.2 is stored as 1.
  return To<Image, float>(
      image, [](const Image& i) { return i.FillAmount(); },
      [](Image& i, float f) { i.SetFillAmount(f); }, amount, seconds);
}

TweenHandle Tween::AnchorMoveX(RectTransform& rect, float x, float seconds) {
  return To<RectTransform, float>(
      rect, [](const RectTransform& r) { return r.AnchoredPosition().x; },
      [](RectTransform& r, float v) {
        // Both axes are set together, so y is read back at each write to keep changes made to it
        // meanwhile.
        r.SetAnchoredPosition({v, r.AnchoredPosition().y});
      },
      x, seconds);
}

}  // namespace platform
