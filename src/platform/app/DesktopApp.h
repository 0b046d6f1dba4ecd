#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/render/GlfwWindow.h"

namespace platform {

class FontSet;
class World;

/// How the desktop game runs in its window.
struct DesktopOptions {
  WindowSettings window;
  std::string assetsDir = "assets";  ///< fonts and sprites are read from here
  double minutes = 0.0;              ///< stop after this much game time; 0: until closed
  /// The exit report as JSON; the browser page reads it through `cortado_report()` (tests).
  std::function<std::string()> report;
};

/// The game's fonts from `assetsDir`, or null after printing which file is missing or broken
/// (the game then runs with its labels undrawn).
std::unique_ptr<FontSet> LoadFontsOrWarn(const std::string& assetsDir);

/// Runs `world` in a window until it is closed: the window pushes its input into the world's
/// queue (pointer 0 is the mouse, y up from the bottom left); each frame sets the world's screen to
/// the framebuffer size, calls `step` with the real frame time (a frame runner, so input can be
/// recorded) and shows the frame. Draws with a Renderer it adds to the world. Returns the
/// process exit code; when there is no display it prints one line suggesting --headless.
/// In the browser the canvas is the window, touches are pointers 1 and up, and the browser's
/// frame callback runs the frames: this never returns (the locals of the caller stay alive).
int RunDesktop(World& world, const DesktopOptions& options, const std::function<void(float)>& step);

/// What a screenshot is.
struct ScreenshotOptions {
  std::string path;   ///< PNG file to write
  int width = 720;    ///< pixels
  int height = 1280;  ///< pixels
  std::string assetsDir = "assets";
};

/// Draws the world as it is now into an offscreen frame (no window or X needed) and writes it
/// as a PNG. False with a one-line message naming what failed (always in the browser, which
/// has no offscreen context: the page's canvas is read instead).
bool RenderScreenshot(World& world, const ScreenshotOptions& options, std::string* error);

}  // namespace platform
