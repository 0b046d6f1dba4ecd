#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

/// A set of node layers (bit n = layer n) that a query or a scan looks at.
struct LayerMask {
  std::uint32_t bits = 0xFFFFFFFFu;  ///< every layer by default

  static constexpr LayerMask All() { return LayerMask{0xFFFFFFFFu}; }
  static constexpr LayerMask None() { return LayerMask{0u}; }
  /// Just one layer (0..31); out-of-range layers give the empty mask.
  static constexpr LayerMask Of(int layer) {
    return LayerMask{layer >= 0 && layer < 32 ? 1u << layer : 0u};
  }
  /// The layers with these names; unknown names add nothing.
  static LayerMask OfNames(std::initializer_list<std::string_view> names);

  /// The layer number of a name from the level's layer table, or -1 when it has none.
  static int LayerNumber(std::string_view name);
  /// The name of a layer, empty when unnamed.
  static const std::string& LayerName(int layer);
  /// Names a layer, process-wide. Physics copies the level's "layers.json" in when it is made;
  /// layer 0 is "Default" until renamed. A name moves off any layer that had it. Returns false
  /// for a layer outside 0..31.
  static bool SetLayerName(int layer, std::string name);

  [[nodiscard]] constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask{bits | o.bits}; }
};

}  // namespace platform
