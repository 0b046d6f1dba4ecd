#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Gl.h"
#include "platform/text/Font.h"

namespace platform {

class FontSet;
class Image;
class RectTransform;
class Text;
class World;
struct CanvasLayer;
struct RenderStats;

/// Turns the UI's canvases into batched triangles: world canvases in the scene (depth tested),
/// then overlays on top in pixels. Images are solid colours or sprites, cut by their fill;
/// labels come from the font's distance-field atlas. Part of the renderer.
class CanvasPainter {
 public:
  /// `fonts` may be null: labels are skipped. Sprites load from <assetsDir>/Resources/.
  CanvasPainter(FontSet* fonts, std::string assetsDir, std::string* error);
  ~CanvasPainter();
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  /// Builds this frame's triangles from the UI's canvases (CPU only).
  void Paint(World& world);
  /// Draws what Paint built: world canvases with `viewProjection`, overlays in window pixels.
  void Submit(World& world, const glm::mat4& viewProjection, RenderStats& stats);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    std::uint32_t color;
    float mode;  // 0 picture, 1 glyph, 2 plain colour
  };
  struct Batch {
    GLuint texture = 0;
    GLsizei first = 0, count = 0;
    bool world = false;
  };

  void PaintLayer(const CanvasLayer& layer, bool world);
  void PaintImage(const Image& image, const RectTransform& rect, float mode);
  void PaintText(const Text& text, const RectTransform& rect);
  // Starts a triangle list with this texture (joining the last batch when it matches);
  // AnyTexture joins whatever batch is open.
  static constexpr GLuint AnyTexture = ~0u;
  void Use(GLuint texture, bool world);
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  Vertex At(glm::vec2 local, glm::vec2 uv, std::uint32_t color, float mode) const;
  // The picture's texture, 0 when it cannot be read (reported once; drawn as its colour).
  GLuint Sprite(const std::string& path);
  void UploadAtlas();

  FontSet* fonts_;
  std::string assetsDir_;
  GLuint program_ = 0, vao_ = 0, buffer_ = 0, atlas_ = 0;
  GLint projection_ = -1;
  std::uint32_t atlasVersion_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<GlyphQuad> glyphs_;
  float textScale_ = 1.0f;                           // the UI's larger-text factor for this frame
  std::unordered_map<std::string, GLuint> sprites_;  // 0: the file failed, already reported
  glm::mat4 toWorld_{1.0f};  // the graphic being painted: its rect's local space to world
  glm::vec2 rectMin_{0.0f};
};

}  // namespace platform
