/*
 * Draws the shop with the ad overlay into an offscreen buffer and judges it by the brightness of
 * single pixels. The fixture builds scene, context, fonts and renderer in that order, and each
 * sample draws the world again before reading it. The test compares the same floor pixel before,
 * during and after an interstitial, so the first sample is the reference for the last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdsScene.h"
#include "platform/app/DesktopApp.h"
#include "platform/render/EglOffscreen.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneFiles.h"
#include "platform/text/Font.h"

namespace {

using test::AdsScene;

// The ad card drawn offscreen over the real level, read as a player sees it.
class AdRenderTest : public ::testing::Test {
 protected:
  static constexpr int Width = 270;
  static constexpr int Height = 480;

  void SetUp() override {
    std::string error;
    context = platform::EglOffscreen::Create(Width, Height, &error);
    // Skipping in SetUp also keeps the test body from running, so a machine without offscreen
    // drawing reports a skip and no failure.
    if (!context) GTEST_SKIP() << "no offscreen drawing here: " << error;
    ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
    platform::RenderSettings settings;
    settings.assetsDir = scene.t.world.Files().AssetRoot();
    fonts = platform::LoadFontsOrWarn(settings.assetsDir);
    renderer = std::make_unique<platform::Renderer>(scene.t.world, fonts.get(), settings);
    ASSERT_TRUE(renderer->Error().empty()) << renderer->Error();
    // The world's screen must match the buffer, or the overlay would be laid out for other pixels
    // than those sampled.
    scene.t.world.GetScreen() = {Width, Height};
  }

  // 0..1 per channel at window pixel (x, y), y up.
  [[nodiscard]] glm::vec3 At(int x, int y) {
    renderer->Draw(scene.t.world);
    picture = context->ReadPixels();
    // Rows are stored from the top, four bytes a pixel, so y is flipped: (20, 20) is row 459,
    // pixel 459 * 270 + 20 = 123950, byte 495800.
    const std::size_t i = (static_cast<std::size_t>(Height - 1 - y) * Width + x) * 4;
    return glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]) / 255.0f;
  }

  // Members go in reverse order, so the renderer is destroyed before the fonts, context and scene
  // it was built on.
  AdsScene scene;
  std::unique_ptr<platform::EglOffscreen> context;
  std::unique_ptr<platform::FontSet> fonts;
  std::unique_ptr<platform::Renderer> renderer;
  platform::Picture picture;
};

float Brightness(const glm::vec3& c) { return (c.r + c.g + c.b) / 3.0f; }

TEST_F(AdRenderTest, TheCardCoversTheShopUntilItIsClosed) {
  const glm::vec3 corner = At(20, 20);  // the floor, under the joystick's area
  EXPECT_GT(Brightness(corner), 0.25f) << "the shop shows before the ad";
  ASSERT_TRUE(scene.Until([&] { return scene.Ads().InterstitialAdIsLoad(); }));
  for (int i = 0; i < 15; ++i) scene.Deliver();
  ASSERT_TRUE(scene.Until([&] { return scene.Shown(AdsScene::Card); }, 0.2));
  scene.t.Step();
  EXPECT_LT(Brightness(At(20, 20)), 0.15f) << "a dark cover over the whole shop";
  const glm::vec3 panel = At(Width / 2, Height / 2 - 60);
  EXPECT_GT(Brightness(panel), 0.8f) << "the light card in the middle";
  scene.t.Step(3.1);
  scene.Press(AdsScene::Close);
  scene.t.Step();
  EXPECT_NEAR(Brightness(At(20, 20)), Brightness(corner), 0.05f) << "the shop is back";
}

}  // namespace
