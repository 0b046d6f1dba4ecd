#pragma once

#include <memory>
#include <string>

#include "platform/render/Png.h"

namespace platform {

/// A GL ES 3.0 context with no window and no X: Mesa's surfaceless EGL platform, drawing into a
/// framebuffer object of a fixed size. For render tests and screenshots. One per thread.
class EglOffscreen {
 public:
  /// Opens the context and makes it current with its framebuffer bound; nullptr and a message
  /// when the platform or the context is unavailable.
  static std::unique_ptr<EglOffscreen> Create(int width, int height, std::string* error);
  ~EglOffscreen();
  EglOffscreen(const EglOffscreen&) = delete;
  EglOffscreen& operator=(const EglOffscreen&) = delete;

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  /// Reallocates the framebuffer (a new window size) and binds it.
  void Resize(int width, int height);
  /// Waits for drawing to finish and reads the frame, rows from the top.
  [[nodiscard]] Picture ReadPixels() const;

 private:
  EglOffscreen() = default;
  void Allocate();

  void* display_ = nullptr;
  void* context_ = nullptr;
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace platform
