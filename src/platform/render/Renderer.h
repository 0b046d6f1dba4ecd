#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/Gl.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Color.h"
#include "platform/scene/Object.h"
#include "platform/scene/System.h"

namespace platform {

class CanvasPainter;
class FontSet;
class MeshRenderer;
class Node;

/// The look of the scene: light, ambient, shadows, background.
struct RenderSettings {
  glm::vec3 lightDirection{0.35f, -1.0f, 0.45f};  ///< the way the sunlight travels
  Color lightColor{0.62f, 0.56f, 0.48f};          ///< added where the light falls
  Color skyAmbient{0.62f, 0.6f, 0.6f};            ///< ambient on faces turned up
  Color groundAmbient{0.42f, 0.36f, 0.33f};       ///< ambient on faces turned down
  Color background{0.93f, 0.82f, 0.66f};          ///< where nothing is drawn
  Color shadow{0.16f, 0.1f, 0.07f, 0.38f};        ///< blob shadow colour at its centre
  float shadowHeight = 0.015f;                    ///< units above y 0 where blob shadows lie
  bool instancing = true;  ///< one draw call per shape; off: one per renderer (comparison)
  std::string assetsDir = "assets";  ///< sprites load from <assetsDir>/Resources/<path>.png
};

/// What the last frame drew.
struct RenderStats {
  int drawCalls = 0;
  int meshes = 0;
  int shadows = 0;
  int uiTriangles = 0;
};

/// Draws the world into the bound framebuffer at the world's screen size: lit meshes, blob
/// shadows, world canvases, then overlay canvases. Needs a current GL ES 3.0 context when built
/// and when drawing; Error() tells what failed at start-up (nothing is drawn then). Allocates
/// nothing per frame once the scene's sizes have been seen. Main thread.
class Renderer final : public System {
 public:
  /// `fonts` may be null (labels are then not drawn); it must outlive the renderer.
  Renderer(World& world, FontSet* fonts, RenderSettings settings = {});
  ~Renderer() override;

  [[nodiscard]] const std::string& Error() const { return error_; }
  [[nodiscard]] RenderSettings& Settings() { return settings_; }
  [[nodiscard]] const RenderStats& Stats() const { return stats_; }

  /// The scene is drawn from the main Camera; without one, from this view (45 degrees down).
  void SetFallbackCamera(const CameraView& view) { fallback_ = view; }
  /// Projection times view for the next frame of `world`.
  [[nodiscard]] glm::mat4 ViewProjection(World& world) const;

  /// Gathers this frame's meshes, shadows and canvas triangles (CPU only, no GL calls).
  void Prepare(World& world);
  /// Issues what Prepare gathered into the bound framebuffer.
  void Submit(World& world);
  void Draw(World& world) {
    Prepare(world);
    Submit(world);
  }
  void OnDraw(World& world) override { Draw(world); }

 private:
  friend class MeshRenderer;
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
  };
  struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };

  void Add(MeshRenderer* renderer);
  void Remove(MeshRenderer* renderer);
  void CreateMeshes();
  void Gather();
  void DrawMeshes(const glm::mat4& viewProjection);
  void DrawShadows(const glm::mat4& viewProjection);

  RenderSettings settings_;
  RenderStats stats_;
  std::string error_;
  CameraView fallback_;

  std::vector<MeshRenderer*> renderers_;
  std::array<std::vector<Instance>, MeshShapeCount> buckets_;
  struct Shadow {
    glm::vec4 centre;  // xyz, roundness
    glm::vec4 axes;    // two half-axes on the floor: (x, z), (x, z)
  };
  std::vector<Shadow> shadows_;
  std::array<GpuMesh, MeshShapeCount> meshes_{};
  GLuint meshProgram_ = 0, shadowProgram_ = 0;
  GLint meshViewProjection_ = -1, toLight_ = -1, lightColor_ = -1, sky_ = -1, ground_ = -1;
  GLint shadowViewProjection_ = -1, shadowColor_ = -1;
  GLuint instanceBuffer_ = 0, shadowVao_ = 0, shadowQuad_ = 0, shadowBuffer_ = 0;
  std::size_t instanceCapacity_ = 0, shadowCapacity_ = 0;
  std::unique_ptr<CanvasPainter> canvases_;
};

}  // namespace platform
