#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/EnumNames.h"

namespace platform {

/// The procedural shapes every model is composed of. Each is built once at a unit size and
/// scaled per renderer, so all renderers of one shape share a mesh (and one draw call).
CORTADO_ENUM(MeshShape, std::uint8_t,
             Box,         // 1 x 1 x 1, centred
             RoundedBox,  // the box with edges rounded by 0.12
             Cylinder,    // diameter 1, height 1, centred, axis y
             Sphere,      // diameter 1
             Capsule,     // diameter 1, height 2, centred, axis y
             Cone,        // base diameter 1 at y -0.5, apex at y +0.5
             Plane,       // 1 x 1 in x and z at y 0, facing up
             Disc);       // diameter 1 in x and z at y 0, facing up (pads, rings, plates)
inline constexpr std::size_t MeshShapeCount = EnumCount<MeshShape>();

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

/// Triangles with outward normals, counter-clockwise on screen when seen from outside.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
};

/// Builds the unit mesh of a shape (low-poly: a dozen or so segments around).
MeshData BuildMesh(MeshShape shape);

}  // namespace platform
