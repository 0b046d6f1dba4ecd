#pragma once

namespace platform {

/// The window (or canvas) the game is shown in, in pixels: the space of pointer positions.
/// The window backend sets it before each frame.
struct Screen {
  int width = 1080;
  int height = 1920;
};

}  // namespace platform
