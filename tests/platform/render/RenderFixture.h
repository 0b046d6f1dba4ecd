#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/EglOffscreen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/text/Font.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace test {

/// An offscreen GL context shared by the suite, and per test a world with the UI and the
/// renderer drawing into it. Pixels are read with y up from the bottom left, as the UI lays out.
class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  /// Resizes window and framebuffer, steps one frame (layout and drawing) and reads it.
  void Frame(int width = 540, int height = 960);
  [[nodiscard]] glm::vec3 Pixel(int x, int y) const;  ///< 0..1 per channel
  [[nodiscard]] glm::vec3 PixelAt(const glm::vec3& world) const;
  [[nodiscard]] glm::ivec2 ToPixel(const glm::vec3& world) const;

  platform::MeshRenderer* Mesh(const char* name, platform::MeshShape shape, glm::vec3 position,
                               glm::vec3 size, platform::Color color, bool shadow = false);

  static inline std::unique_ptr<platform::EglOffscreen> context;
  static inline std::unique_ptr<platform::FontSet> fonts;
  static inline std::string contextError;

  std::unique_ptr<TestWorld> t;
  platform::UiSystem* ui = nullptr;
  platform::Renderer* renderer = nullptr;
  platform::Picture picture;
};

}  // namespace test
