#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

constexpr int Around = 16;  // segments around round shapes
constexpr int Rings = 8;    // segments from pole to pole of a sphere

class Builder {
 public:
  explicit Builder(MeshData& mesh) : mesh_(mesh) {}

  std::uint16_t Vertex(glm::vec3 p, glm::vec3 n) {
    mesh_.vertices.push_back({p, glm::normalize(n)});
    return static_cast<std::uint16_t>(mesh_.vertices.size() - 1);
  }
  // Builders give (b - a) x (c - a) along the outward normal. Our world is left-handed, so that
  // order shows clockwise on screen; stored reversed, front faces are GL's counter-clockwise.
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
  }
  void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Quads of a surface of revolution: rows of Around + 1 vertices each.
  void Grid(std::uint16_t first, int rows) {
    for (int r = 0; r + 1 < rows; ++r)
      for (int i = 0; i < Around; ++i) {
        const auto at = [&](int row, int col) {
          return static_cast<std::uint16_t>(first + row * (Around + 1) + col);
        };
        Quad(at(r, i), at(r + 1, i), at(r + 1, i + 1), at(r, i + 1));
      }
  }
  // A flat disc of radius 0.5 at height y facing up (+1) or down (-1).
  void Cap(float y, float facing, float radius = 0.5f) {
    const glm::vec3 n(0.0f, facing, 0.0f);
    const std::uint16_t centre = Vertex({0.0f, y, 0.0f}, n);
    const std::uint16_t rim = static_cast<std::uint16_t>(mesh_.vertices.size());
    for (int i = 0; i < Around; ++i) {
      const float a = glm::two_pi<float>() * i / Around;
      Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
    }
    for (int i = 0; i < Around; ++i) {
      const auto a = static_cast<std::uint16_t>(rim + i);
      const auto b = static_cast<std::uint16_t>(rim + (i + 1) % Around);
      facing > 0 ? Triangle(centre, b, a) : Triangle(centre, a, b);
    }
  }

 private:
  MeshData& mesh_;
};

glm::vec3 Around3(float angle, float radius, float y) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A sphere-like surface of revolution from profile points (radius, height) and normals.
void Revolve(Builder& b, MeshData& mesh, const std::vector<glm::vec4>& profile) {
  const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
  for (const glm::vec4& p : profile)  // x radius, y height, z/w the profile normal
    for (int i = 0; i <= Around; ++i) {
      const float a = glm::two_pi<float>() * i / Around;
      b.Vertex(Around3(a, p.x, p.y), {p.z * std::cos(a), p.w, p.z * std::sin(a)});
    }
  b.Grid(first, static_cast<int>(profile.size()));
}

void Box(Builder& b, float rounding) {
  // Each face a grid; rounded boxes push grid points out onto a sphere around the inner box.
  const int cells = rounding > 0.0f ? 4 : 1;
  const float inner = 0.5f - rounding;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = side;
      u[(axis + 1) % 3] = 1.0f;
      v[(axis + 2) % 3] = side;  // u x v = n, so the grid winds around n
      std::uint16_t first = 0;
      for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
          // Rounded faces put more grid lines near the edges, where the curve is.
          const auto spread = [&](int k) {
            const float t = static_cast<float>(k) / cells;
            return rounding > 0.0f ? 0.5f - 0.5f * std::cos(glm::pi<float>() * t) : t;
          };
          const glm::vec3 p = 0.5f * n + (spread(i) - 0.5f) * u + (spread(j) - 0.5f) * v;
          const glm::vec3 core = glm::clamp(p, -inner, inner);
          const glm::vec3 out = p - core;
          const glm::vec3 normal = rounding > 0.0f && glm::length(out) > 1e-5f ? out : n;
          const std::uint16_t id =
              b.Vertex(rounding > 0.0f ? core + glm::normalize(normal) * rounding : p, normal);
          if (i == 0 && j == 0) first = id;
        }
      for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
          const auto at = [&](int x, int y) {
            return static_cast<std::uint16_t>(first + y * (cells + 1) + x);
          };
          b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
}

std::vector<glm::vec4> HemisphereProfile(float centreY, float from, float to) {
  // Latitudes from `from` to `to` (radians, -pi/2 south pole .. pi/2 north pole).
  std::vector<glm::vec4> profile;
  const int steps = static_cast<int>(std::round(Rings * (to - from) / glm::pi<float>()));
  for (int k = 0; k <= steps; ++k) {
    const float lat = from + (to - from) * k / steps;
    const float r = std::max(0.0f, 0.5f * std::cos(lat));
    profile.push_back({r, centreY + 0.5f * std::sin(lat), std::cos(lat), std::sin(lat)});
  }
  return profile;
}

}  // namespace

MeshData BuildMesh(MeshShape shape) {
  MeshData mesh;
  Builder b(mesh);
  const float half = glm::half_pi<float>();
  switch (shape) {
    case MeshShape::Box:
      Box(b, 0.0f);
      break;
    case MeshShape::RoundedBox:
      Box(b, 0.12f);
      break;
    case MeshShape::Cylinder:
      Revolve(b, mesh, {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}});
      b.Cap(0.5f, 1.0f);
      b.Cap(-0.5f, -1.0f);
      break;
    case MeshShape::Sphere:
      Revolve(b, mesh, HemisphereProfile(0.0f, -half, half));
      break;
    case MeshShape::Capsule: {
      auto profile = HemisphereProfile(-0.5f, -half, 0.0f);
      const auto top = HemisphereProfile(0.5f, 0.0f, half);
      profile.insert(profile.end(), top.begin(), top.end());
      Revolve(b, mesh, profile);
      break;
    }
    case MeshShape::Cone: {
      const float slope = 0.5f / std::sqrt(1.25f);  // normal of a side rising 1 over 0.5
      Revolve(b, mesh, {{0.5f, -0.5f, 2.0f * slope, slope}, {0.0f, 0.5f, 2.0f * slope, slope}});
      b.Cap(-0.5f, -1.0f);
      break;
    }
    case MeshShape::Plane: {
      const glm::vec3 up(0.0f, 1.0f, 0.0f);
      b.Quad(b.Vertex({-0.5f, 0.0f, -0.5f}, up), b.Vertex({-0.5f, 0.0f, 0.5f}, up),
             b.Vertex({0.5f, 0.0f, 0.5f}, up), b.Vertex({0.5f, 0.0f, -0.5f}, up));
      break;
    }
    case MeshShape::Disc:
      b.Cap(0.0f, 1.0f);
      break;
  }
  return mesh;
}

}  // namespace platform
