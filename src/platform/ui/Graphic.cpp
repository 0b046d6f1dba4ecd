/*
 * Works out a graphic's tinted colour and finds its rect.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Color Graphic::DisplayColor() const {
  // Alpha multiplies too: 0.5 under a 0.5 tint gives 0.25.
  return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
          color.a * stateTint_.a};
}

RectTransform* Graphic::Rect() const { return GetNode().GetComponent<RectTransform>(); }

}  // namespace platform
