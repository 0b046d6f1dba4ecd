/*
 * Paints the UI in two steps. Paint walks the UI system's layers and fills vertices_ and batches_;
 * Submit then uploads them and issues one draw call per non-empty batch. In between, PaintLayer
 * sets the transform that At reads, Use opens or joins a batch, and Triangle appends to it, so
 * they must run in that order. The GL objects belong to this class, so a context must be current
 * when it is built, used and destroyed.
 */
#include "platform/render/CanvasPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Png.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Shaders.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {

// Red goes in the lowest byte, so on a little-endian machine the bytes lie in memory as r, g, b,
// a, as the vertex attribute reads them. (1, 0.5, 0, 1) packs to 0xFF0080FF.
std::uint32_t Pack(const Color& c) {
  const auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

GLuint MakeTexture(GLenum format, int w, int h, const void* texels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are tightly packed. GL's default of 4 would misread one-byte texels whenever the width is
  // not a multiple of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format,
               GL_UNSIGNED_BYTE, texels);
  // No mipmaps are made, and GL's default minifying filter would need them for the texture to be
  // usable.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// Angle (radians, y up) of the middle of the edge a radial fill starts from.
float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right:
      return 0.0f;
    case FillOrigin::Top:
      return glm::half_pi<float>();
    case FillOrigin::Left:
      return glm::pi<float>();
    case FillOrigin::Bottom:
      break;
  }
  return 1.5f * glm::pi<float>();
}

}  // namespace

CanvasPainter::CanvasPainter(FontSet* fonts, std::string assetsDir, std::string* error)
    : fonts_(fonts), assetsDir_(std::move(assetsDir)) {
  program_ = BuildProgram("canvas", shaders::UiVertex, shaders::UiFragment, error);
  // Without a program Paint builds nothing, which in turn makes Submit return at once.
  if (!program_) return;
  projection_ = glGetUniformLocation(program_, "uProjection");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto field = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        field(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), field(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE turns the bytes 0..255 into floats 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        field(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), field(offsetof(Vertex, mode)));
  glBindVertexArray(0);
  vertices_.reserve(8192);
  batches_.reserve(64);
  glyphs_.reserve(256);
}

CanvasPainter::~CanvasPainter() {
  // Sprites that failed to load are stored as 0, and GL ignores 0 when deleting. The same holds
  // for the other objects if the constructor stopped early.
  for (const auto& [path, texture] : sprites_) glDeleteTextures(1, &texture);
  glDeleteTextures(1, &atlas_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void CanvasPainter::Paint(World& world) {
  // Cleared before the early return, so last frame's triangles are not drawn again when there is
  // no UI.
  vertices_.clear();
  batches_.clear();
  const UiSystem* ui = world.GetSystem<UiSystem>();
  if (!ui || !program_) return;
  textScale_ = ui->TextScale();
  for (const CanvasLayer& layer : ui->Layers()) {
    if (!layer.canvas || !layer.canvas->IsLive()) continue;
    PaintLayer(layer, layer.canvas->mode == CanvasMode::WorldSpace);
  }
}

void CanvasPainter::Submit(World& world, const glm::mat4& viewProjection, RenderStats& stats) {
  if (vertices_.empty()) return;
  // Has to come before the draws: batches with texture 0 look up atlas_, which may be created
  // here.
  UploadAtlas();

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Capacity counts vertices and at least doubles, so a slowly growing UI rarely reallocates: 7000
  // vertices in a buffer of 6000 make it 12000.
  if (vertices_.size() > capacity_) {
    capacity_ = std::max(vertices_.size(), capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's alpha adds up as coverage; with the colour
  // factors, half-transparent paint would lower the alpha of an opaque target.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Graphics are layered by paint order, so they must not hide one another through the depth
  // buffer. World batches still test against the scene's depth.
  glDepthMask(GL_FALSE);
  const Screen& screen = world.GetScreen();
  const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f,
                                      static_cast<float>(screen.height), -1.0f, 1.0f);
  bool world3d = !batches_.front().world;  // forces the first state change
  for (const Batch& b : batches_) {
    // A graphic can open a batch and then paint nothing, for example when it is fully transparent.
    if (b.count == 0) continue;
    if (b.world != world3d) {
      world3d = b.world;
      b.world ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
      glUniformMatrix4fv(projection_, 1, GL_FALSE,
                         glm::value_ptr(b.world ? viewProjection : pixels));
    }
    glBindTexture(GL_TEXTURE_2D, b.texture == 0 ? atlas_ : b.texture);
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++stats.drawCalls;
  }
  stats.uiTriangles = static_cast<int>(vertices_.size() / 3);
  // Put back because glClear obeys this mask too; left off, a later depth clear would do nothing.
  glDepthMask(GL_TRUE);
}

void CanvasPainter::PaintLayer(const CanvasLayer& layer, bool world) {
  for (const Graphic* g : layer.graphics) {
    const RectTransform* rect = g->Rect();
    if (!rect || !g->IsLive()) continue;
    // At reads these two members, so they are set before anything of this graphic is painted.
    // Points are then given from the rect's lower left corner.
    toWorld_ = rect->GetNode().LocalToWorld();
    rectMin_ = rect->LocalRect().min;
    if (const auto* image = dynamic_cast<const Image*>(g)) {
      const GLuint picture = image->sprite.empty() ? 0 : Sprite(image->sprite);
      // A plain colour needs no texture of its own and can join whichever batch is open, which
      // saves a draw call.
      Use(picture ? picture : AnyTexture, world);
      PaintImage(*image, *rect, picture ? 0.0f : 2.0f);
    } else if (const auto* text = dynamic_cast<const Text*>(g); text && fonts_) {
      Use(0, world);  // 0: the glyph atlas, bound at draw time
      PaintText(*text, *rect);
    }
  }
}

void CanvasPainter::Use(GLuint texture, bool world) {
  // Only the last batch is looked at: joining an earlier one would change the paint order and so
  // the blending. A label, a plain panel and another label share one batch; a sprite between them
  // splits it.
  if (!batches_.empty() && batches_.back().world == world &&
      (texture == AnyTexture || batches_.back().texture == texture))
    return;
  if (texture == AnyTexture) texture = 0;  // the atlas: labels will likely join
  // An unused batch is dropped rather than left between its neighbours.
  if (!batches_.empty() && batches_.back().count == 0) batches_.pop_back();
  batches_.push_back({texture, static_cast<GLsizei>(vertices_.size()), 0, world});
}

// Use must have been called first, since the last batch is the one extended. Its vertices stay
// contiguous because every batch starts at the current end of the list.
void CanvasPainter::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  vertices_.insert(vertices_.end(), {a, b, c});
  batches_.back().count += 3;
}

CanvasPainter::Vertex CanvasPainter::At(glm::vec2 local, glm::vec2 uv, std::uint32_t color,
                                        float mode) const {
  const glm::vec4 p = toWorld_ * glm::vec4(rectMin_ + local, 0.0f, 1.0f);
  return {glm::vec3(p), uv, color, mode};
}

void CanvasPainter::PaintImage(const Image& image, const RectTransform& rect, float mode) {
  const Color c = image.DisplayColor();
  if (c.a <= 0.0f) return;
  const std::uint32_t color = Pack(c);
  const glm::vec2 size = rect.Size();
  const float fill = image.fillMethod == FillMethod::None ? 1.0f : image.FillAmount();
  // Also keeps the divisions by size below away from zero.
  if (fill <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
  // Texture rows run from the top of the picture.
  const auto vertex = [&](glm::vec2 p) {
    // Texture coordinates follow the position in the whole rect, so a partial fill cuts the
    // picture instead of squeezing it.
    return At(p, {p.x / size.x, 1.0f - p.y / size.y}, color, mode);
  };

  // A full pie is just the rectangle. For a horizontal fill of 0.25 from the right on a width of
  // 200, x0 is 150 and u runs from 0.75 to 1.
  if (image.fillMethod != FillMethod::Radial360 || fill >= 1.0f) {
    float x0 = 0.0f, x1 = size.x;
    if (image.fillMethod == FillMethod::Horizontal) {
      if (image.fillOrigin == FillOrigin::Right)
        x0 = size.x * (1.0f - fill);
      else
        x1 = size.x * fill;
    }
    const Vertex a = vertex({x0, 0.0f}), b = vertex({x1, 0.0f}), cc = vertex({x1, size.y}),
                 d = vertex({x0, size.y});
    Triangle(a, b, cc);
    Triangle(a, cc, d);
    return;
  }

  // A pie from the centre: the rect's boundary at the sweep's ends and at every corner inside
  // it, so the fan covers exactly the filled part.
  const glm::vec2 half = size * 0.5f;
  const float start = StartAngle(image.fillOrigin);
  const float turn = image.fillClockwise ? -1.0f : 1.0f;
  const float sweep = fill * glm::two_pi<float>();
  // Room for the start, up to four corners and the end of the sweep, as angles travelled from the
  // start.
  std::array<float, 6> steps{0.0f};
  std::size_t count = 1;
  const float corner = std::atan2(half.y, half.x);
  for (float k : {corner, glm::pi<float>() - corner, glm::pi<float>() + corner,
                  glm::two_pi<float>() - corner}) {
    // The two added turns keep the value positive, as fmod keeps the sign of its input. On a
    // square filled 0.25 clockwise from the top, the corner at 45 degrees lies 45 along and is
    // kept; the next one lies 135 along, past the sweep of 90. The steps are 0, 45 and 90, which
    // makes two triangles.
    const float along =
        std::fmod(turn * (k - start) + 2.0f * glm::two_pi<float>(), glm::two_pi<float>());
    if (along <= 0.0f || along >= sweep) continue;
    std::size_t at = count++;  // kept in order as they come
    for (; at > 1 && steps[at - 1] > along; --at) steps[at] = steps[at - 1];
    steps[at] = along;
  }
  steps[count++] = sweep;
  const auto boundary = [&](float along) {
    const float a = start + turn * along;
    const glm::vec2 dir(std::cos(a), std::sin(a));
    // The ray leaves through whichever edge it meets first. 1e9 stands for an edge it runs
    // parallel to; a unit direction cannot be parallel to both.
    const float t = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                             std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
    return vertex(half + dir * t);
  };
  const Vertex centre = vertex(half);
  for (std::size_t i = 0; i + 1 < count; ++i)
    Triangle(centre, boundary(steps[i]), boundary(steps[i + 1]));
}

void CanvasPainter::PaintText(const Text& text, const RectTransform& rect) {
  const Color c = text.DisplayColor();
  if (c.a <= 0.0f || text.text.empty()) return;
  const std::uint32_t color = Pack(c);
  glyphs_.clear();
  TextStyle style = text.Style();
  // Scales a copy, so the label's own style is unchanged. The minimum grows by the same factor and
  // keeps its proportion to the size.
  style.fontSize *= textScale_;
  style.minSize *= textScale_;
  fonts_->Layout(text.text, rect.Size(), style, &glyphs_);
  for (const GlyphQuad& q : glyphs_) {
    const Vertex a = At(q.min, q.uvMin, color, 1.0f);
    const Vertex b = At({q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, color, 1.0f);
    const Vertex cc = At(q.max, q.uvMax, color, 1.0f);
    const Vertex d = At({q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, color, 1.0f);
    Triangle(a, b, cc);
    Triangle(a, cc, d);
  }
}

GLuint CanvasPainter::Sprite(const std::string& path) {
  auto it = sprites_.find(path);
  if (it != sprites_.end()) return it->second;
  Picture picture;
  std::string error;
  GLuint texture = 0;
  if (ReadPng(assetsDir_ + "/Resources/" + path + ".png", picture, &error))
    texture = MakeTexture(GL_RGBA, picture.width, picture.height, picture.rgba.data());
  else
    std::fprintf(stderr, "sprite '%s': %s; drawn as its colour\n", path.c_str(), error.c_str());
  // Failures are stored too, so a bad file is neither read nor reported again each frame.
  sprites_.emplace(path, texture);
  return texture;
}

void CanvasPainter::UploadAtlas() {
  if (!fonts_ || fonts_->Atlas().version == atlasVersion_) return;
  const GlyphAtlas& atlas = fonts_->Atlas();
  if (!atlas_) {
    atlas_ = MakeTexture(GL_RED, atlas.width, atlas.height, atlas.texels.data());
  } else {
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Writes into the storage made by the first upload, so the atlas must keep the size it had
    // then.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width, atlas.height, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.texels.data());
  }
  atlasVersion_ = atlas.version;
}

}  // namespace platform
