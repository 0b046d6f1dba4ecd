/*
 * Supplies the shared setup and pixel reading for tests that draw a world offscreen. The GL
 * context and the fonts are made once per suite, while each test gets its own world holding the UI
 * and the renderer. The renderer keeps working with the raw font pointer, so the world goes in
 * TearDown before the suite releases fonts and context. Frame must run before a pixel is read,
 * since the lookups use the picture it stored.
 */
#include "RenderFixture.h"

#include <cstdlib>

namespace test {

namespace {
std::string Assets() {
  const char* dir = std::getenv("CORTADO_ASSETS");
  return dir ? dir : "assets";
}
}  // namespace

void RenderTest::SetUpTestSuite() {
  context = platform::EglOffscreen::Create(540, 960, &contextError);
  platform::ContentError error;
  fonts = platform::FontSet::LoadDefault(Assets(), &error);
}

void RenderTest::TearDownTestSuite() {
  fonts.reset();
  context.reset();
}

void RenderTest::SetUp() {
  ASSERT_NE(context, nullptr) << contextError;
  ASSERT_NE(fonts, nullptr);
  t = std::make_unique<TestWorld>();
  ui = t->world.AddSystem<platform::UiSystem>();
  platform::RenderSettings settings;
  settings.assetsDir = Assets();
  renderer = t->world.AddSystem<platform::Renderer>(t->world, fonts.get(), settings);
  ASSERT_EQ(renderer->Error(), "");
}

void RenderTest::TearDown() { t.reset(); }

void RenderTest::Frame(int width, int height) {
  if (context->Width() != width || context->Height() != height) context->Resize(width, height);
  // The size has to be in place before the step, because layout and drawing both happen inside it.
  t->world.GetScreen() = {width, height};
  t->Step();
  picture = context->ReadPixels();
}

glm::vec3 RenderTest::Pixel(int x, int y) const {
  // Rows are stored top first while y counts from the bottom: in a 540x960 picture, (0, 0) reads
  // row 959, byte 2071440.
  const std::size_t at = (static_cast<std::size_t>(picture.height - 1 - y) * picture.width + x) * 4;
  return glm::vec3(picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]) / 255.0f;
}

glm::ivec2 RenderTest::ToPixel(const glm::vec3& world) const {
  const glm::vec4 clip = renderer->ViewProjection(t->world) * glm::vec4(world, 1.0f);
  // Dividing by w gives -1..1, so a point in the view's centre lands on x 270 of 540.
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {static_cast<int>((ndc.x * 0.5f + 0.5f) * picture.width),
          static_cast<int>((ndc.y * 0.5f + 0.5f) * picture.height)};
}

glm::vec3 RenderTest::PixelAt(const glm::vec3& world) const {
  const glm::ivec2 p = ToPixel(world);
  return Pixel(p.x, p.y);
}

platform::MeshRenderer* RenderTest::Mesh(const char* name, platform::MeshShape shape,
                                         glm::vec3 position, glm::vec3 size, platform::Color color,
                                         bool shadow) {
  platform::Node* node = t->Node(name);
  node->SetPosition(position);
  auto* mesh = node->AddComponent<platform::MeshRenderer>();
  mesh->shape = shape;
  mesh->size = size;
  mesh->color = color;
  mesh->castShadow = shadow;
  return mesh;
}

}  // namespace test
