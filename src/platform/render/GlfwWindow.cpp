/*
 * Opens a GLFW window with a GL ES 3.0 context and turns its callbacks into events on the caller's
 * input queue. PollEvents makes GLFW run the static handlers, which find their object through the
 * window's user pointer. The two mouse handlers share the button state and hand positions to
 * PushPointer for conversion. Destroying the object shuts down GLFW as a whole, so a second window
 * cannot outlive the first.
 */
#include "platform/render/GlfwWindow.h"

#include <GLFW/glfw3.h>

namespace platform {

namespace {

// At file scope because the error callback receives no object and glfwInit can fail before a
// window exists.
std::string lastGlfwError;

void RecordError(int /*code*/, const char* description) { lastGlfwError = description; }

Key MapKey(int key) {
  switch (key) {
    case GLFW_KEY_W:
      return Key::W;
    case GLFW_KEY_A:
      return Key::A;
    case GLFW_KEY_S:
      return Key::S;
    case GLFW_KEY_D:
      return Key::D;
    case GLFW_KEY_UP:
      return Key::Up;
    case GLFW_KEY_DOWN:
      return Key::Down;
    case GLFW_KEY_LEFT:
      return Key::Left;
    case GLFW_KEY_RIGHT:
      return Key::Right;
    case GLFW_KEY_SPACE:
      return Key::Space;
    case GLFW_KEY_ESCAPE:
      return Key::Escape;
    case GLFW_KEY_F1:
      return Key::F1;
    case GLFW_KEY_F2:
      return Key::F2;
    case GLFW_KEY_F3:
      return Key::F3;
    case GLFW_KEY_F4:
      return Key::F4;
    case GLFW_KEY_F5:
      return Key::F5;
    case GLFW_KEY_F6:
      return Key::F6;
    default:
      return Key::Unknown;
  }
}

GlfwWindow& Self(GLFWwindow* w) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w)); }

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const WindowSettings& settings, InputQueue& input,
                                             std::string* error) {
  // GLFW accepts this call before glfwInit, and it has to come first for the reason of a failed
  // init to be recorded.
  glfwSetErrorCallback(RecordError);
  if (!glfwInit()) {
    if (error)
      *error = "cannot open a window: " + (lastGlfwError.empty() ? "no display" : lastGlfwError);
    return nullptr;
  }
  // Hints only affect windows created afterwards, so all of them precede glfwCreateWindow.
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, settings.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_SAMPLES, settings.samples);
  std::unique_ptr<GlfwWindow> window(new GlfwWindow(input));
  window->window_ =
      glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
  // Returning here destroys the half-built object; its destructor skips the null window but still
  // terminates GLFW.
  if (!window->window_) {
    if (error) *error = "cannot open a window: " + lastGlfwError;
    return nullptr;
  }
  glfwMakeContextCurrent(window->window_);
#ifndef __EMSCRIPTEN__  // the browser paces frames itself
  // The swap interval belongs to the current context, so this has to follow
  // glfwMakeContextCurrent.
  glfwSwapInterval(settings.vsync ? 1 : 0);
#endif
  // Set before the callbacks, which dereference it. The object lives on the heap, so the address
  // stays valid when the unique_ptr moves to the caller.
  glfwSetWindowUserPointer(window->window_, window.get());
  glfwSetMouseButtonCallback(window->window_, OnMouseButton);
  glfwSetCursorPosCallback(window->window_, OnCursor);
  glfwSetKeyCallback(window->window_, OnKey);
  return window;
}

GlfwWindow::~GlfwWindow() {
  if (window_) glfwDestroyWindow(window_);
  glfwTerminate();
}

void GlfwWindow::PollEvents() { glfwPollEvents(); }

bool GlfwWindow::ShouldClose() const { return glfwWindowShouldClose(window_) != 0; }

glm::ivec2 GlfwWindow::FramebufferSize() const {
  glm::ivec2 size;
  glfwGetFramebufferSize(window_, &size.x, &size.y);
  return size;
}

void GlfwWindow::SetSize(glm::ivec2 size) { glfwSetWindowSize(window_, size.x, size.y); }

void GlfwWindow::SwapBuffers() { glfwSwapBuffers(window_); }

double GlfwWindow::Seconds() const { return glfwGetTime(); }

void GlfwWindow::PushPointer(InputEvent::Kind kind, double x, double y) {
  // Cursor positions are in screen coordinates from the top left; the game wants framebuffer
  // pixels from the bottom left.
  int windowW = 1, windowH = 1;
  glfwGetWindowSize(window_, &windowW, &windowH);
  const glm::ivec2 fb = FramebufferSize();
  // With a 540 x 960 window and a 1080 x 1920 framebuffer both factors are 2, so a cursor at (100,
  // 200) becomes (200, 1520). A window size of 0 divides by 1 instead.
  const float sx = static_cast<float>(fb.x) / static_cast<float>(windowW > 0 ? windowW : 1);
  const float sy = static_cast<float>(fb.y) / static_cast<float>(windowH > 0 ? windowH : 1);
  InputEvent e;
  e.kind = kind;
  e.pointer = 0;
  e.x = static_cast<float>(x) * sx;
  e.y = static_cast<float>(fb.y) - static_cast<float>(y) * sy;
  input_->Push(e);
}

void GlfwWindow::OnMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  GlfwWindow& self = Self(w);
  double x = 0, y = 0;
  glfwGetCursorPos(w, &x, &y);
  // OnCursor reads this flag, so moves are sent from the press until the release.
  self.mouseDown_ = action == GLFW_PRESS;
  self.PushPointer(self.mouseDown_ ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, x,
                   y);
}

void GlfwWindow::OnCursor(GLFWwindow* w, double x, double y) {
  GlfwWindow& self = Self(w);
  // Hover moves mean nothing to touch-first UI; only drags are sent.
  if (self.mouseDown_) self.PushPointer(InputEvent::Kind::PointerMove, x, y);
}

void GlfwWindow::OnKey(GLFWwindow* w, int key, int /*scancode*/, int action, int /*mods*/) {
  const Key mapped = MapKey(key);
  // Auto-repeat is dropped, so holding a key gives one KeyDown and, on release, one KeyUp.
  if (mapped == Key::Unknown || action == GLFW_REPEAT) return;
  InputEvent e;
  e.kind = action == GLFW_PRESS ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  e.key = mapped;
  Self(w).input_->Push(e);
}

}  // namespace platform
