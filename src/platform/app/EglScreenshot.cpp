/*
 * Draws a world once into an offscreen context and saves the pixels as a PNG. The context has to
 * exist before the renderer is built, and the layout runs after the screen size is set because it
 * depends on it.
 */
#include <memory>

#include "platform/app/DesktopApp.h"
#include "platform/render/EglOffscreen.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/text/Font.h"
#include "platform/ui/UiSystem.h"

namespace platform {

bool RenderScreenshot(World& world, const ScreenshotOptions& options, std::string* error) {
  // Declared before the fonts and the renderer, so it is destroyed after them.
  auto context = EglOffscreen::Create(options.width, options.height, error);
  if (!context) return false;
  const auto fonts = LoadFontsOrWarn(options.assetsDir);
  world.GetScreen() = {context->Width(), context->Height()};
  if (UiSystem* ui = world.GetSystem<UiSystem>()) ui->Layout(world);  // for this window size

  // A renderer of its own, gone with the context; the world's frames stay headless.
  RenderSettings settings;
  settings.assetsDir = options.assetsDir;
  Renderer renderer(world, fonts.get(), settings);
  if (!renderer.Error().empty()) {
    if (error) *error = "drawing cannot start: " + renderer.Error();
    return false;
  }
  renderer.Draw(world);
  // GL errors are checked before the pixels are read, so a failed drawing leaves no file.
  if (const std::string glError = GlErrorText("drawing the screenshot"); !glError.empty()) {
    if (error) *error = glError;
    return false;
  }
  return WritePng(options.path, context->ReadPixels(), error);
}

}  // namespace platform
