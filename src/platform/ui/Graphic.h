#pragma once

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace platform {

class RectTransform;

/// Something drawn in a canvas over its node's RectTransform rect: an Image or a Text. Drawn,
/// and hit by pointers, in the canvas's depth-first node order: later nodes lie on top.
class Graphic : public Component {
 public:
  Color color;                ///< tint of the sprite or text; alpha 0 is invisible but still hit
  bool raycastTarget = true;  ///< whether pointers can land on it (and stop there)

  /// `color` times the tint of a button or toggle on the node (pressed, disabled).
  [[nodiscard]] Color DisplayColor() const;
  /// Set by a Selectable on the same node; white when none.
  void SetStateTint(const Color& tint) { stateTint_ = tint; }
  /// The rect this graphic fills; nullptr when its node has no RectTransform (not drawn).
  [[nodiscard]] RectTransform* Rect() const;

 protected:
  Graphic() = default;

 private:
  Color stateTint_;
};

}  // namespace platform
