/*
 * Opens the window, makes sure the world has a working renderer, then runs frames until the window
 * closes or the game time is up. Each frame polls input, updates the screen size, calls step and
 * swaps the buffers.
 */
#include <algorithm>
#include <cstdio>

#include "platform/app/DesktopApp.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/text/Font.h"

namespace platform {

int RunDesktop(World& world, const DesktopOptions& options,
               const std::function<void(float)>& step) {
  std::string error;
  auto window = GlfwWindow::Open(options.window, world.Input(), &error);
  if (!window) {
    std::fprintf(stderr, "cortado: %s; run with --headless to play without a window\n",
                 error.c_str());
    return 1;
  }
  const auto fonts = LoadFontsOrWarn(options.assetsDir);
  RenderSettings settings;
  settings.assetsDir = options.assetsDir;
  Renderer* renderer = world.GetSystem<Renderer>();
  if (!renderer) renderer = world.AddSystem<Renderer>(world, fonts.get(), settings);
  if (!renderer->Error().empty()) {
    std::fprintf(stderr, "cortado: drawing cannot start: %s\n", renderer->Error().c_str());
    return 1;
  }

  // 1.5 minutes become 90 game seconds; -1 stands for no limit.
  const double end = options.minutes > 0.0 ? options.minutes * 60.0 : -1.0;
  double last = window->Seconds();
  while (!window->ShouldClose() && (end < 0.0 || world.GetTime().time < end)) {
    window->PollEvents();
    const glm::ivec2 size = window->FramebufferSize();
    // A minimised window can report a size of 0 by 0; the world then gets 1 by 1.
    world.GetScreen() = {std::max(1, size.x), std::max(1, size.y)};
    const double now = window->Seconds();
    step(static_cast<float>(now - last));
    // Reusing the same reading leaves no time uncounted between frames.
    last = now;
    window->SwapBuffers();
  }
  return 0;
}

}  // namespace platform
