#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {

class World;

/// A set of node layers (bit n = layer n) that a query or a scan looks at.
struct LayerMask {
  std::uint32_t bits = 0xFFFFFFFFu;  ///< every layer by default

  static constexpr LayerMask All() { return LayerMask{0xFFFFFFFFu}; }
  static constexpr LayerMask None() { return LayerMask{0u}; }
  /// Just one layer (0..31); out-of-range layers give the empty mask.
  static constexpr LayerMask Of(int layer) {
    return LayerMask{layer >= 0 && layer < 32 ? 1u << layer : 0u};
  }
  /// The layers with these names in the world's layer table (World::Files); unknown names add
  /// nothing.
  static LayerMask OfNames(World& world, std::initializer_list<std::string_view> names);

  [[nodiscard]] constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask{bits | o.bits}; }
};

}  // namespace platform
