// The browser: the page's canvas is the window and the browser's frame callback runs the frames.

#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

#include "platform/app/DesktopApp.h"
#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/text/Font.h"

namespace platform {
namespace {

constexpr const char* CanvasSelector = "#canvas";

// Everything a frame needs; it lives as long as the page.
struct BrowserRun {
  World* world = nullptr;
  std::function<void(float)> step;
  std::function<std::string()> report;
  std::unique_ptr<GlfwWindow> window;
  std::unique_ptr<FontSet> fonts;
  glm::ivec2 pixels{1, 1};  // the canvas's drawing buffer
  bool neverSleep = false;  // as last passed to the page
  double end = -1.0;        // game seconds; negative: run until the page closes
  double last = 0.0;
  bool drawn = false;
};

BrowserRun* run = nullptr;
std::string lastReport;  // kept so the pointer handed to the page stays valid

// GLFW listens for touches as if they were the mouse; the touch callbacks below replace that.
// clang-format off
EM_JS(void, web_app_stop_glfw_touches, (), {
  const canvas = Module["canvas"];
  canvas.removeEventListener("touchmove", GLFW.onMousemove, true);
  canvas.removeEventListener("touchstart", GLFW.onMouseButtonDown, true);
  canvas.removeEventListener("touchcancel", GLFW.onMouseButtonUp, true);
  canvas.removeEventListener("touchend", GLFW.onMouseButtonUp, true);
});
// clang-format on

// Browsers start sound suspended until the player interacts. touchstart does not count as
// interaction, so the first tap's touchend (or a click or key) resumes every sound context.
// clang-format off
EM_JS(void, web_app_resume_sound_on_gesture, (), {
  const resume = function() {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (const id in AL.contexts) {
      const context = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (context && context.state === "suspended") context.resume();
    }
  };
  for (const type of ["touchend", "mousedown", "keydown"]) document.addEventListener(type, resume, true);
});
// clang-format on

// Keeps the screen on while `on` (Device::NeverSleep), through the Screen Wake Lock where the
// browser has it. The browser drops the lock whenever the page is hidden; it is taken again
// when the page comes back.
// clang-format off
EM_JS(void, web_app_keep_awake, (int on), {
  const keep = Module.keepAwake || (Module.keepAwake = { on: false, lock: null });
  keep.on = !!on;
  if (!navigator.wakeLock) return;
  const take = function() {
    if (keep.on && !keep.lock && document.visibilityState === "visible")
      navigator.wakeLock.request("screen").then(function(lock) {
        keep.lock = lock;
        lock.addEventListener("release", function() { keep.lock = null; });
      }).catch(function() {});
  };
  if (!keep.listening) {
    keep.listening = true;
    document.addEventListener("visibilitychange", take);
  }
  if (keep.on) take();
  else if (keep.lock) keep.lock.release();
});

EM_JS(void, web_app_first_frame, (), { if (Module.onFirstFrame) Module.onFirstFrame(); });
EM_JS(void, web_app_game_end, (), { if (Module.onGameEnd) Module.onGameEnd(); });
// clang-format on

// The canvas's page size times the device's pixel ratio: sharp on a phone's dense screen, and
// new whenever the phone turns or the window is resized.
glm::ivec2 CanvasPixels(glm::dvec2* cssSize = nullptr) {
  double w = 0, h = 0;
  emscripten_get_element_css_size(CanvasSelector, &w, &h);
  if (cssSize) *cssSize = {w, h};
  const double ratio = emscripten_get_device_pixel_ratio();
  return {std::max(1, static_cast<int>(std::lround(w * ratio))),
          std::max(1, static_cast<int>(std::lround(h * ratio)))};
}

// Touches are read here rather than through GLFW, which reports them with stale coordinates.
// Handled touches are not turned into mouse events by the browser (the default is prevented).
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* /*user*/) {
  glm::dvec2 css;
  const glm::ivec2 pixels = CanvasPixels(&css);
  const InputEvent::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? InputEvent::Kind::PointerDown
                                : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputEvent::Kind::PointerMove
                                                                     : InputEvent::Kind::PointerUp;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    if (!t.isChanged) continue;
    InputEvent e;
    e.kind = kind;
    e.pointer = static_cast<int>(t.identifier) + 1;  // pointer 0 is the mouse
    e.x = static_cast<float>(t.targetX * pixels.x / std::max(css.x, 1.0));
    e.y = static_cast<float>(pixels.y - t.targetY * pixels.y / std::max(css.y, 1.0));
    run->world->Input().Push(e);
  }
  return EM_TRUE;
}

void Frame() {
  BrowserRun& r = *run;
  if (const glm::ivec2 pixels = CanvasPixels(); pixels != r.pixels) {
    r.window->SetSize(pixels);
    r.pixels = pixels;
  }
  r.window->PollEvents();
  r.world->GetScreen() = {r.pixels.x, r.pixels.y};
  if (const Device* device = r.world->Service<Device>();
      device && device->NeverSleep() != r.neverSleep) {
    r.neverSleep = device->NeverSleep();
    web_app_keep_awake(r.neverSleep);
  }

  const double now = emscripten_get_now() / 1000.0;
  r.step(static_cast<float>(now - r.last));
  r.last = now;
  if (!r.drawn) {
    r.drawn = true;
    web_app_first_frame();
  }
  if (r.end >= 0.0 && r.world->GetTime().time >= r.end) {
    emscripten_cancel_main_loop();
    web_app_game_end();
  }
}

}  // namespace

int RunDesktop(World& world, const DesktopOptions& options,
               const std::function<void(float)>& step) {
  run = new BrowserRun();  // never freed: the page ends the program
  run->world = &world;
  run->step = step;
  run->report = options.report;
  run->pixels = CanvasPixels();
  WindowSettings settings = options.window;
  settings.width = run->pixels.x;
  settings.height = run->pixels.y;
  // On a dense screen edges are already fine; multisampling there would only cost the phone's
  // GPU a multiple of an already large canvas.
  if (emscripten_get_device_pixel_ratio() >= 2.0) settings.samples = 0;
  std::string error;
  run->window = GlfwWindow::Open(settings, world.Input(), &error);
  if (!run->window) {
    std::fprintf(stderr, "cortado: %s (this browser may lack WebGL2)\n", error.c_str());
    return 1;
  }
  run->fonts = LoadFontsOrWarn(options.assetsDir);
  RenderSettings render;
  render.assetsDir = options.assetsDir;
  Renderer* renderer = world.GetSystem<Renderer>();
  if (!renderer) renderer = world.AddSystem<Renderer>(world, run->fonts.get(), render);
  if (!renderer->Error().empty()) {
    std::fprintf(stderr, "cortado: drawing cannot start: %s\n", renderer->Error().c_str());
    return 1;
  }

  web_app_stop_glfw_touches();
  emscripten_set_touchstart_callback(CanvasSelector, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(CanvasSelector, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(CanvasSelector, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(CanvasSelector, nullptr, EM_FALSE, OnTouch);
  web_app_resume_sound_on_gesture();

  run->end = options.minutes > 0.0 ? options.minutes * 60.0 : -1.0;
  run->last = emscripten_get_now() / 1000.0;
  // Every animation frame; the simulated endless loop keeps the caller's locals alive.
  emscripten_set_main_loop(Frame, 0, EM_TRUE);
  return 0;  // not reached
}

bool RenderScreenshot(World& /*world*/, const ScreenshotOptions& /*options*/, std::string* error) {
  if (error) *error = "--screenshot needs the desktop build; in the browser, read the canvas";
  return false;
}

}  // namespace platform

/// The exit report (`--report`) as it would be written now, as JSON: the page's hook for tests
/// (`Module.ccall('cortado_report', 'string')`). Empty before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cortado_report() {
  using platform::run;
  platform::lastReport = run && run->report ? run->report() : std::string();
  return platform::lastReport.c_str();
}
