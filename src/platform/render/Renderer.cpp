/*
 * Draws a world's registered mesh renderers, their soft floor shadows and its canvases. A frame
 * has two steps: Prepare gathers instances into one bucket per shape plus a shadow list and paints
 * the canvases, then Submit clears the target and draws meshes, shadows and canvases in that
 * order. Submit draws whatever was gathered last, so Prepare has to run first. A construction
 * failure stays in error_ and keeps both steps from drawing. The GL context must be current from
 * the constructor to the destructor.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/anim/BlendShapes.h"
#include "platform/camera/Camera.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Shaders.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

void SetColor(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// Points the per-instance attributes (model matrix columns, colour) at `offset` in the bound
// buffer, advancing once per instance.
void InstanceAttributes(std::size_t offset, GLsizei stride) {
  // Five vec4 slots, 16 bytes apart, so an Instance has to be the matrix followed directly by the
  // colour. The colour lands on location Model + 4, which shaders::Color must equal for the path
  // without instancing to agree.
  for (unsigned i = 0; i < 5; ++i) {
    const unsigned location = shaders::Model + i;  // four matrix columns, then the colour
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + i * sizeof(glm::vec4)));
    glVertexAttribDivisor(location, 1);
  }
}

}  // namespace

Renderer::Renderer(World& world, FontSet* fonts, RenderSettings settings)
    : settings_(std::move(settings)) {
  meshProgram_ = BuildProgram("mesh", shaders::MeshVertex, shaders::MeshFragment, &error_);
  if (meshProgram_)
    shadowProgram_ =
        BuildProgram("shadow", shaders::ShadowVertex, shaders::ShadowFragment, &error_);
  // The shadow program is attempted only after the mesh program succeeded, so this one test
  // catches either failure.
  if (!shadowProgram_) return;
  meshViewProjection_ = glGetUniformLocation(meshProgram_, "uViewProjection");
  toLight_ = glGetUniformLocation(meshProgram_, "uToLight");
  lightColor_ = glGetUniformLocation(meshProgram_, "uLightColor");
  sky_ = glGetUniformLocation(meshProgram_, "uSky");
  ground_ = glGetUniformLocation(meshProgram_, "uGround");
  shadowViewProjection_ = glGetUniformLocation(shadowProgram_, "uViewProjection");
  shadowColor_ = glGetUniformLocation(shadowProgram_, "uShadow");
  CreateMeshes();
  canvases_ = std::make_unique<CanvasPainter>(fonts, settings_.assetsDir, &error_);
  // An error already reported by the canvas painter is kept, as it says more than a GL error code
  // would.
  if (error_.empty()) error_ = GlErrorText("creating the renderer");
  if (!error_.empty()) return;

  // Renderers enabled before this system existed.
  std::vector<MeshRenderer*> live;
  // Components enabled earlier found no Renderer in OnEnable, so they are picked up here. Add
  // ignores duplicates, so one that also registers itself does no harm.
  for (std::size_t i = 0; i < world.RootCount(); ++i) world.Root(i)->CollectInSubtree(live);
  for (MeshRenderer* r : live)
    if (r->IsLive()) Add(r);
  renderers_.reserve(512);
}

Renderer::~Renderer() {
  // Components can outlive this renderer. With the flag left set, Add on a later renderer would
  // return early and they would never be drawn.
  for (MeshRenderer* r : renderers_) r->registered_ = false;
  for (GpuMesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  // GL's delete calls ignore the name 0, so members still at 0 after an early return from the
  // constructor need no check.
  const GLuint buffers[] = {instanceBuffer_, shadowQuad_, shadowBuffer_};
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &shadowVao_);
  glDeleteProgram(meshProgram_);
  glDeleteProgram(shadowProgram_);
}

void Renderer::Add(MeshRenderer* r) {
  if (r->registered_) return;
  r->registered_ = true;
  // drawIndex_ must equal the component's position in renderers_, since Remove relies on it
  // instead of searching.
  r->drawIndex_ = renderers_.size();
  renderers_.push_back(r);
}

void Renderer::Remove(MeshRenderer* r) {
  if (!r->registered_) return;
  r->registered_ = false;
  // Constant-time removal: the last entry fills the gap. Removing B from A, B, C, D gives A, D, C,
  // with D's index changed from 3 to 1. Removing the last entry just assigns it to itself before
  // the pop. The list order is therefore not stable.
  MeshRenderer* last = renderers_.back();
  renderers_[r->drawIndex_] = last;
  last->drawIndex_ = r->drawIndex_;
  renderers_.pop_back();
}

void Renderer::CreateMeshes() {
  glGenBuffers(1, &instanceBuffer_);
  // The enum value is the index into both meshes_ and buckets_, so the two arrays line up by
  // shape.
  for (std::size_t s = 0; s < MeshShapeCount; ++s) {
    const MeshData data = BuildMesh(static_cast<MeshShape>(s));
    GpuMesh& m = meshes_[s];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::Position);
    glVertexAttribPointer(shaders::Position, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(shaders::Normal);
    glVertexAttribPointer(shaders::Normal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &m.indices);
    // The vertex array object remembers the index buffer binding, so m.vao must still be bound
    // here. Later draws then only need to bind the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
  }

  // Two triangles covering -1..1 on both axes, six vertices drawn without an index buffer.
  const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  glGenVertexArrays(1, &shadowVao_);
  glBindVertexArray(shadowVao_);
  glGenBuffers(1, &shadowQuad_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowQuad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(shaders::Position);
  glVertexAttribPointer(shaders::Position, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &shadowBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
  // A Shadow is two vec4s, at bytes 0 and 16. Shadows are uploaded from offset 0 each time, so
  // unlike the mesh instance attributes these pointers are set once.
  for (unsigned i = 0; i < 2; ++i) {
    glEnableVertexAttribArray(shaders::Model + i);
    glVertexAttribPointer(shaders::Model + i, 4, GL_FLOAT, GL_FALSE, sizeof(Shadow),
                          reinterpret_cast<const void*>(i * sizeof(glm::vec4)));
    glVertexAttribDivisor(shaders::Model + i, 1);
  }
  // Unbinding keeps later buffer and attribute calls from altering the shadow quad's vertex array.
  glBindVertexArray(0);
}

glm::mat4 Renderer::ViewProjection(World& world) const {
  if (const Camera* camera = Camera::Main(world))
    return camera->ProjectionMatrix() * camera->ViewMatrix();
  const Screen& screen = world.GetScreen();
  // Without a main camera the settings-independent fallback view is used; the max avoids dividing
  // by a height of 0.
  return fallback_.ViewProjection(static_cast<float>(screen.width) /
                                  static_cast<float>(std::max(1, screen.height)));
}

void Renderer::Gather() {
  // clear() keeps the capacity, so frames with a steady number of renderers do not reallocate.
  for (auto& bucket : buckets_) bucket.clear();
  shadows_.clear();
  for (const MeshRenderer* r : renderers_) {
    if (!r->visible) continue;
    const Node& node = r->GetNode();
    // The size is applied in the node's local space, before its rotation and scale.
    glm::mat4 model = glm::scale(node.LocalToWorld(), r->size);
    // Most mesh nodes carry the renderer alone: only look for a fill on the others.
    if (const BlendShapes* fill =
            node.ComponentCount() > 1 ? node.GetComponent<BlendShapes>() : nullptr) {
      // The unit shape spans y -0.5..0.5: keep its bottom, keep `filled` of its height.
      const float filled = std::clamp(fill->GetBlendShapeWeight(0) / 100.0f, 0.0f, 1.0f);
      // An empty fill skips the shadow as well as the mesh.
      if (filled <= 0.0f) continue;
      // At a weight of 25, filled is 0.25 and the shift is -0.375, so the shape spans y -0.5 to
      // -0.25: the bottom stays and a quarter of the height remains.
      model = glm::scale(glm::translate(model, {0.0f, -0.5f * (1.0f - filled), 0.0f}),
                         {1.0f, filled, 1.0f});
    }
    // Matrix and colour are copied, so scene changes made after Prepare show only once it runs
    // again.
    buckets_[static_cast<std::size_t>(r->shape)].push_back(
        {model, {r->color.r, r->color.g, r->color.b, 1.0f}});
    if (!r->castShadow) continue;
    // The footprint of the shape on the floor, a little wider so the soft edge shows.
    constexpr float Spread = 0.65f;
    // Columns 0 and 2 are the shape's x and z axes in world space; dropping y lays them on the
    // floor. An unscaled box gets half-axes of 0.65 against its real half-width of 0.5. A positive
    // shadowRadius replaces both with a circle that ignores rotation and scale.
    glm::vec2 u(model[0].x, model[0].z), v(model[2].x, model[2].z);
    u *= Spread, v *= Spread;
    if (r->shadowRadius > 0.0f) u = {r->shadowRadius, 0.0f}, v = {0.0f, r->shadowRadius};
    const bool boxy = r->shape == MeshShape::Box || r->shape == MeshShape::RoundedBox ||
                      r->shape == MeshShape::Plane;
    // The centre follows the model in x and z, but y is the fixed shadowHeight, so a raised object
    // still casts onto that level.
    shadows_.push_back({{model[3].x, settings_.shadowHeight, model[3].z, boxy ? 5.0f : 2.0f},
                        {u.x, u.y, v.x, v.y}});
  }
}

void Renderer::Prepare(World& world) {
  if (!error_.empty()) return;
  Gather();
  canvases_->Paint(world);
}

void Renderer::Submit(World& world) {
  // Reset before the error check, so a failed renderer reports no leftover counts.
  stats_ = {};
  if (!error_.empty()) return;
  const Screen& screen = world.GetScreen();
  const glm::mat4 viewProjection = ViewProjection(world);

  glViewport(0, 0, screen.width, screen.height);
  const Color& bg = settings_.background;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  // glClear obeys the depth mask; with writes left off, the old depth values would survive the
  // clear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Shadows blend over the meshes' colours and test against their depth, so the meshes have to be
  // drawn first.
  DrawMeshes(viewProjection);
  DrawShadows(viewProjection);
  canvases_->Submit(world, viewProjection, stats_);
  glBindVertexArray(0);
}

void Renderer::DrawMeshes(const glm::mat4& viewProjection) {
  std::size_t total = 0;
  for (const auto& bucket : buckets_) total += bucket.size();
  stats_.meshes = static_cast<int>(total);
  if (total == 0) return;

  // GL state persists between frames, and DrawShadows leaves culling off and blending on, so
  // everything needed is set again here.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(meshProgram_);
  glUniformMatrix4fv(meshViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // lightDirection is the way the light travels, while the shader takes the direction towards it.
  // It must not be zero, which cannot be normalised.
  const glm::vec3 toLight = -glm::normalize(settings_.lightDirection);
  glUniform3f(toLight_, toLight.x, toLight.y, toLight.z);
  SetColor(lightColor_, settings_.lightColor);
  SetColor(sky_, settings_.skyAmbient);
  SetColor(ground_, settings_.groundAmbient);

  // The array buffer binding is not part of a vertex array object, so it survives the
  // glBindVertexArray calls in the loop below.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (total > instanceCapacity_) {
    // At least doubling keeps reallocations rare: from a capacity of 100, 101 instances grow it to
    // 200 and 500 grow it to 500.
    instanceCapacity_ = std::max(total, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  // Buckets lie back to back in the shared buffer: after three boxes, the next shape in use starts
  // at instance 3.
  std::size_t first = 0;
  for (std::size_t s = 0; s < MeshShapeCount; ++s) {
    const auto& bucket = buckets_[s];
    if (bucket.empty()) continue;
    const GpuMesh& mesh = meshes_[s];
    glBindVertexArray(mesh.vao);
    if (settings_.instancing) {
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Instance)),
                      static_cast<GLsizeiptr>(bucket.size() * sizeof(Instance)), bucket.data());
      // ES 3.0 draw calls take no base instance, so the attributes are pointed at each bucket's
      // start instead.
      InstanceAttributes(first * sizeof(Instance), sizeof(Instance));
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(bucket.size()));
      ++stats_.drawCalls;
      first += bucket.size();
      continue;
    }
    // The comparison path: the same attributes as constants, one call per renderer.
    for (unsigned i = 0; i < 5; ++i) glDisableVertexAttribArray(shaders::Model + i);
    // With the arrays disabled, GL feeds the constant attribute values to every vertex of the
    // draw.
    for (const Instance& instance : bucket) {
      for (unsigned i = 0; i < 4; ++i)
        glVertexAttrib4fv(shaders::Model + i, glm::value_ptr(instance.model[i]));
      glVertexAttrib4fv(shaders::Color, glm::value_ptr(instance.color));
      glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
      ++stats_.drawCalls;
    }
  }
}

void Renderer::DrawShadows(const glm::mat4& viewProjection) {
  stats_.shadows = static_cast<int>(shadows_.size());
  if (shadows_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  // Meshes in front still hide a shadow through the depth test, but shadows write no depth, so
  // overlapping ones do not reject each other.
  glDepthMask(GL_FALSE);
  // The winding of the quad depends on its two axes, so culling could drop some shadows.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const Color& c = settings_.shadow;
  glUniform4f(shadowColor_, c.r, c.g, c.b, c.a);
  glBindVertexArray(shadowVao_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(shadows_.size() * sizeof(Shadow));
  if (shadows_.size() > shadowCapacity_) {
    shadowCapacity_ = std::max(shadows_.size(), shadowCapacity_ * 2);
    // Reallocating keeps the buffer's name, so the pointers stored in shadowVao_ stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowCapacity_ * sizeof(Shadow)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, shadows_.data());
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(shadows_.size()));
  ++stats_.drawCalls;
  // Turned back on for whatever draws next, since the mask would otherwise stay off.
  glDepthMask(GL_TRUE);
}

}  // namespace platform
