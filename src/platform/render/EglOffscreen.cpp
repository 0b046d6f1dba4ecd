/*
 * Gives the process a GL ES 3 context without a window, drawing into a framebuffer made of two
 * renderbuffers. Create sets up display, context and storage in that order and returns null with a
 * message on failure; Resize gives the same buffers new storage, and ReadPixels copies the colour
 * out. The GL calls need this context to be current.
 */
#include "platform/render/EglOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/render/Gl.h"

namespace platform {

std::unique_ptr<EglOffscreen> EglOffscreen::Create(int width, int height, std::string* error) {
  const auto fail = [&](const char* what) {
    char code[16];
    // eglGetError also resets the error, so it is read once, before any further EGL call.
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    if (error) *error = std::string("offscreen drawing: ") + what + " (EGL error " + code + ")";
    return nullptr;
  };
  // Asking without a display returns the client extensions, or null where EGL cannot list them.
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless"))
    return fail("Mesa's surfaceless EGL platform is not available");
  auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getDisplay) return fail("eglGetPlatformDisplayEXT is missing");
  EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
    return fail("cannot initialise the surfaceless display");

  // Owns what follows, so each later failure return cleans up through the destructor.
  std::unique_ptr<EglOffscreen> offscreen(new EglOffscreen());
  offscreen->display_ = display;
  // Surface type 0 asks for no surface support; left out, EGL would look for window-capable
  // configurations.
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglBindAPI(EGL_OPENGL_ES_API) ||
      !eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0)
    return fail("no GL ES 3 configuration");
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                      EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) return fail("cannot create a GL ES 3.0 context");
  offscreen->context_ = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    return fail("cannot make the context current");

  // At least 1, because an attachment of zero size makes the framebuffer incomplete.
  offscreen->width_ = std::max(1, width);
  offscreen->height_ = std::max(1, height);
  offscreen->Allocate();
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) return fail("the framebuffer is incomplete");
  return offscreen;
}

EglOffscreen::~EglOffscreen() {
  if (context_) {
    // Deleted while the context is still current; afterwards GL calls would have nothing to act
    // on.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  // The display stays initialised for the process: terminating it unloads Mesa's driver, which
  // drops a few small allocations that leak checkers then report as ours.
}

void EglOffscreen::Allocate() {
  // The names are made once, and a resize only replaces their storage, which discards the old
  // image. The framebuffer is left bound, as Create's status check expects.
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void EglOffscreen::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  Allocate();
}

Picture EglOffscreen::ReadPixels() const {
  Picture picture{width_, height_, {}};
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomUp(row * height_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  picture.rgba.resize(bottomUp.size());
  // GL returns the bottom row first and the picture starts at the top, so rows are swapped: with
  // height 3, row 0 comes from row 2.
  for (int y = 0; y < height_; ++y)
    std::copy_n(bottomUp.begin() + (height_ - 1 - y) * row, row, picture.rgba.begin() + y * row);
  return picture;
}

}  // namespace platform
