#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/input/InputQueue.h"

struct GLFWwindow;

namespace platform {

/// What the desktop window looks like when it opens.
struct WindowSettings {
  int width = 540;   ///< screen coordinates; portrait, phone-shaped
  int height = 960;  ///< screen coordinates
  std::string title = "Cortado";
  bool resizable = true;
  bool vsync = true;  ///< wait for the display between frames
  bool visible = true;
  int samples = 4;  ///< multisampling per pixel against jagged edges; 0: none
};

/// The desktop window with its GL ES 3.0 context, current on the thread that opened it, or in
/// the browser the page's canvas with a WebGL2 context. Mouse and keys are pushed into the
/// input queue as they arrive, in framebuffer pixels with the origin at the bottom left.
class GlfwWindow {
 public:
  /// Opens the window, pushing its input into `input` (which must outlive it); nullptr and a
  /// one-line reason when there is no display or no GL ES 3.0.
  static std::unique_ptr<GlfwWindow> Open(const WindowSettings& settings, InputQueue& input,
                                          std::string* error);
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  /// Handles the window system's events (on the desktop, the input arrives here).
  void PollEvents();
  [[nodiscard]] bool ShouldClose() const;
  /// Pixels to draw into (larger than the window size on high-density displays).
  [[nodiscard]] glm::ivec2 FramebufferSize() const;
  /// Resizes the window; in the browser, the canvas's drawing buffer (its page size is CSS's).
  void SetSize(glm::ivec2 size);
  void SwapBuffers();
  /// Seconds since the window opened, from a monotonic clock.
  [[nodiscard]] double Seconds() const;

 private:
  explicit GlfwWindow(InputQueue& input) : input_(&input) {}
  static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
  static void OnCursor(GLFWwindow* w, double x, double y);
  static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
  void PushPointer(InputEvent::Kind kind, double x, double y);

  GLFWwindow* window_ = nullptr;
  InputQueue* input_;
  bool mouseDown_ = false;
};

}  // namespace platform
