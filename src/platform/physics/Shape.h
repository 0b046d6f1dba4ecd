#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

/// Axis-aligned bounds in world units.
struct Bounds {
  glm::vec3 min{0.0f};  ///< world units
  glm::vec3 max{0.0f};  ///< world units

  [[nodiscard]] bool Overlaps(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
};

/// A collider's volume in world space: an oriented box, or a capsule around the segment a..b
/// (a sphere when both ends coincide). Built by Collider::GetWorldShape from the node transform.
struct WorldShape {
  enum class Kind { Box, Capsule };

  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};                      ///< box centre, world units
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< box orientation in the world
  glm::vec3 halfExtents{0.5f};                 ///< box half size along its own axes, units
  glm::vec3 a{0.0f};                           ///< capsule segment start, world units
  glm::vec3 b{0.0f};                           ///< capsule segment end, world units
  float radius = 0.0f;                         ///< capsule radius, world units

  static WorldShape Box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& half) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = half;
    return s;
  }
  static WorldShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = radius;
    return s;
  }
  static WorldShape Sphere(const glm::vec3& center, float radius) {
    return Capsule(center, center, radius);
  }

  /// The smallest axis-aligned box around the shape.
  [[nodiscard]] Bounds GetBounds() const;
};

/// Whether two shapes share any point (touching counts).
[[nodiscard]] bool ShapesOverlap(const WorldShape& s, const WorldShape& t);

/// Distance along a unit `direction` from `origin` to the shape's surface, if the ray meets it
/// within `maxDistance`. A ray that starts inside the shape does not hit it.
[[nodiscard]] bool RayHitsShape(const WorldShape& s, const glm::vec3& origin,
                                const glm::vec3& direction, float maxDistance, float& distance);

/// The shortest move that takes a sphere out of the shape, or false when they do not overlap.
[[nodiscard]] bool SpherePushOut(const WorldShape& s, const glm::vec3& center, float radius,
                                 glm::vec3& push);

}  // namespace platform
