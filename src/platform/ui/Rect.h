#pragma once

#include <glm/glm.hpp>

namespace platform {

/// An axis-aligned rectangle: its bottom-left corner and its size (y up).
struct Rect {
  glm::vec2 min{0.0f};   ///< bottom-left corner
  glm::vec2 size{0.0f};  ///< width and height, never negative once laid out

  [[nodiscard]] glm::vec2 Max() const { return min + size; }
  [[nodiscard]] glm::vec2 Center() const { return min + size * 0.5f; }
  /// Edges included, so a pointer on a shared edge hits the later (upper) element.
  [[nodiscard]] bool Contains(const glm::vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
