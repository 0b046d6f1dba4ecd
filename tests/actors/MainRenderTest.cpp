/*
 * Draws the level into an offscreen picture and judges it by the colours found at chosen world
 * points. SetUp creates the context and then the renderer, Draw renders and copies the pixels, and
 * At projects a point through the current camera to look up its pixel. Draw has to come before At,
 * with no step in between, or camera and picture no longer match.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/MainScene.h"
#include "platform/render/EglOffscreen.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneFiles.h"

namespace {

// Frames of the real level drawn offscreen, read as a player would see them.
class MainRenderTest : public ::testing::Test {
 protected:
  static constexpr int Width = 270;
  static constexpr int Height = 480;

  void SetUp() override {
    std::string error;
    context = platform::EglOffscreen::Create(Width, Height, &error);
    // A machine without offscreen drawing skips these tests instead of failing them.
    if (!context) GTEST_SKIP() << "no offscreen drawing here: " << error;
    ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
    platform::RenderSettings settings;
    settings.assetsDir = scene.t.world.Files().AssetRoot();
    renderer = std::make_unique<platform::Renderer>(scene.t.world, nullptr, settings);
    ASSERT_TRUE(renderer->Error().empty()) << renderer->Error();
  }

  void Draw() {
    // The world's screen takes the picture's size, so the projection used for drawing and in At
    // fits the pixels.
    scene.t.world.GetScreen() = {Width, Height};
    renderer->Draw(scene.t.world);
    picture = context->ReadPixels();
  }
  // 0..1 per channel at a world point.
  [[nodiscard]] glm::vec3 At(const glm::vec3& world) {
    const glm::vec4 clip = renderer->ViewProjection(scene.t.world) * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * Width);
    const int y = static_cast<int>((ndc.y * 0.5f + 0.5f) * Height);
    EXPECT_TRUE(x >= 0 && x < Width && y >= 0 && y < Height) << "off screen";
    // Rows are stored from the top while y points up, hence the flip. The middle of the view gives
    // x 135, y 240, row 239 and index (239 * 270 + 135) * 4 = 258660. The check above does not
    // stop the test, so the clamps keep the index inside the picture.
    const std::size_t i =
        (static_cast<std::size_t>(Height - 1 - glm::clamp(y, 0, Height - 1)) * Width +
         glm::clamp(x, 0, Width - 1)) *
        4;
    return glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]) / 255.0f;
  }

  test::MainScene scene{test::SaveWithBought({"A1"})};  // the west floor, to walk into
  // Declared before the renderer so that it is destroyed after it, while the renderer may still
  // need the context.
  std::unique_ptr<platform::EglOffscreen> context;
  std::unique_ptr<platform::Renderer> renderer;
  platform::Picture picture;
};

TEST_F(MainRenderTest, ThePlayerStandsOnTheWoodFloorBeforeTheCounters) {
  Draw();
  const glm::vec3 player = scene.Player().GetNode().Position();
  const glm::vec3 shirt = At(player + glm::vec3(0, 0.9f, 0));
  EXPECT_GT(shirt.b, shirt.r + 0.15f) << "the blue shirt shows where the player stands";
  const glm::vec3 floor = At(player + glm::vec3(2.0f, 0, -1.5f));
  EXPECT_GT(floor.r, floor.g + 0.05f) << "warm wood";
  EXPECT_GT(floor.g, floor.b + 0.05f);
  const glm::vec3 counter = At({0, 0.6f, 8.8f - 0.61f});
  EXPECT_LT(counter.r + counter.g + counter.b, 1.2f) << "the coffee counter is dark";
}

TEST_F(MainRenderTest, TheCameraKeepsTheWalkingPlayerInTheMiddle) {
  scene.t.PointerDown(300, 800);
  // The finger is never lifted, so the player keeps walking for the whole 1.5 seconds.
  scene.t.PointerMove(200, 800);  // west, into the tables' side of the shop
  scene.t.Step(1.5);
  Draw();
  const glm::vec3 player = scene.Player().GetNode().Position();
  // Without this a player who never moved would pass the colour check below.
  ASSERT_LT(player.x, -5.0f) << "the player walked";
  const glm::vec3 shirt = At(player + glm::vec3(0, 0.9f, 0));
  EXPECT_GT(shirt.b, shirt.r + 0.15f) << "still in view: the camera followed";
}

}  // namespace
