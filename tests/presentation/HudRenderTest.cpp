/*
 * Draws the HUD over the shop into an offscreen picture and checks by pixels that the wallet and
 * the captions show text in every tested language. SetUp builds the chain in the order its parts
 * depend on: drawing context, terms, scene, fonts, renderer. For each language the test switches
 * the localization, steps the scene, draws a frame and keeps the pixels of each caption. The
 * frames are compared between languages at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/MainScene.h"
#include "platform/render/EglOffscreen.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneFiles.h"
#include "platform/text/Font.h"
#include "platform/text/Localization.h"
#include "platform/ui/LocalizedTerms.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

// Offscreen frames of the HUD over the shop, in each language the game speaks.
class HudRenderTest : public ::testing::Test {
 protected:
  static constexpr int Width = 540;
  static constexpr int Height = 960;

  void SetUp() override {
    std::string error;
    // Created before the renderer, which draws into it. Without a context the test is skipped and
    // not failed, since the machine may have no offscreen drawing.
    context = platform::EglOffscreen::Create(Width, Height, &error);
    if (!context) GTEST_SKIP() << "no offscreen drawing here: " << error;
    platform::ContentError termsError;
    const std::string root = platform::FindAssetRoot();
    // The terms are loaded before the scene is built, because the scene is handed `terms`, which
    // reads from this localization.
    ASSERT_TRUE(localization.LoadFile(root + "/localization/terms.csv", &termsError))
        << termsError.ToString();
    scene = std::make_unique<test::MainScene>(platform::SaveStores{}, &terms);
    ASSERT_TRUE(scene->errors.empty()) << scene->Errors();
    platform::ContentError fontError;
    fonts = platform::FontSet::LoadDefault(root, &fontError);
    ASSERT_NE(fonts, nullptr) << fontError.ToString();
    platform::RenderSettings settings;
    settings.assetsDir = root;
    renderer = std::make_unique<platform::Renderer>(scene->t.world, fonts.get(), settings);
    ASSERT_TRUE(renderer->Error().empty()) << renderer->Error();
  }

  void Draw() {
    platform::World& world = scene->t.world;
    world.GetScreen() = {Width, Height};
    // Layout runs after the screen size is set and before the draw, so the frame and the rects
    // that Pixels reads afterwards belong to the same 540 x 960 window.
    world.GetSystem<platform::UiSystem>()->Layout(world);
    renderer->Draw(world);
    picture = context->ReadPixels();
  }
  // The pixels inside a HUD node's rect, as drawn (window pixels, origin bottom left).
  [[nodiscard]] std::vector<glm::u8vec3> Pixels(const char* path) const {
    const platform::Rect rect =
        scene->Node(path).GetComponent<platform::RectTransform>()->ScreenRect();
    std::vector<glm::u8vec3> found;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.Max().y); ++y)
      for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.Max().x); ++x) {
        // A rect may reach past the window; the part outside is left out.
        if (x < 0 || y < 0 || x >= Width || y >= Height) continue;
        // Window rows count from the bottom and picture rows from the top, with four bytes to a
        // pixel. The pixel at x = 2, y = 0 is in row 959, so its bytes start at (959 * 540 + 2) *
        // 4 = 2071448.
        const std::size_t i = (static_cast<std::size_t>(Height - 1 - y) * Width + x) * 4;
        found.emplace_back(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]);
      }
    return found;
  }
  // Nearly white pixels: the labels' ink on their dark backing.
  [[nodiscard]] int Ink(const char* path) const {
    int ink = 0;
    // All three channels have to be above 200, so a strongly coloured pixel is not counted as ink.
    for (const glm::u8vec3 p : Pixels(path)) ink += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
    return ink;
  }

  // The order matters for teardown too: members are destroyed from the last to the first, so the
  // renderer goes before the fonts, the scene and the context it works with.
  platform::Localization localization;
  platform::LocalizedTerms terms{localization};
  std::unique_ptr<platform::EglOffscreen> context;
  std::unique_ptr<test::MainScene> scene;
  std::unique_ptr<platform::FontSet> fonts;
  std::unique_ptr<platform::Renderer> renderer;
  platform::Picture picture;
};

TEST_F(HudRenderTest, TheWalletAndTheCaptionsAreWrittenInEachLanguage) {
  const char* captions[] = {"Canvas/Hud/Mission/Label/Text", "Canvas/Hud/SignIn/Label/Text",
                            "Canvas/Hud/Setting/Label/Text", "Canvas/Hud/Magnet/Label/Text"};
  std::vector<std::vector<std::vector<glm::u8vec3>>> frames;  // per language, per caption
  for (const char* language : {"English", "Chinese", "Chinese (Taiwan)"}) {
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    // Gives the texts a frame to take up the new language before they are drawn.
    scene->t.Step();
    Draw();
    // The minimum is well above zero, so a few stray bright pixels do not pass for text.
    EXPECT_GT(Ink("Canvas/Hud/Wallet/Text"), 40) << language << ": the wallet's $0 is drawn";
    frames.emplace_back();
    for (const char* caption : captions) {
      EXPECT_GT(Ink(caption), 20) << language << ": " << caption << " shows its text";
      frames.back().push_back(Pixels(caption));
    }
  }
  for (std::size_t c = 0; c < std::size(captions); ++c) {
    // The frames are in the order of the language list: 0 is English, 1 Chinese and 2 Chinese
    // (Taiwan).
    EXPECT_NE(frames[0][c], frames[1][c]) << captions[c] << ": English and Chinese differ";
    EXPECT_NE(frames[1][c], frames[2][c]) << captions[c] << ": each Chinese script its own";
  }
}

}  // namespace
