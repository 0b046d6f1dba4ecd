#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace platform {

class ComponentRegistry;

/// How an image is cut by its fill amount.
CORTADO_ENUM(FillMethod, std::uint8_t,
             None,        // drawn whole
             Horizontal,  // a bar: only `fillAmount` of the width, from the `fillOrigin` side
             Radial360);  // a pie: `fillAmount` of a full turn around the centre, from `fillOrigin`

/// Where a fill starts. Horizontal fills use Left or Right; radial fills start at the middle of
/// the named edge (Bottom, Right, Top or Left) and turn clockwise or anticlockwise.
CORTADO_ENUM(FillOrigin, std::uint8_t, Bottom, Right, Top, Left);

/// A picture (or a plain colour when `sprite` is empty) stretched over its rect.
class Image final : public Graphic {
 public:
  std::string sprite;  ///< picture asset path ("Icon/RandomEvent/bg_Money"); empty: solid colour
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;  ///< radial fills only

  /// 0..1; values outside, from code or a scene file, are clamped (NaN becomes 0).
  [[nodiscard]] float FillAmount() const { return Clamp(fillAmount_); }
  void SetFillAmount(float amount) { fillAmount_ = Clamp(amount); }

 private:
  friend void RegisterUiComponents(ComponentRegistry&);
  static float Clamp(float amount) {
    return amount >= 0.0f ? (amount <= 1.0f ? amount : 1.0f) : 0.0f;
  }

  float fillAmount_ = 1.0f;
};

}  // namespace platform
