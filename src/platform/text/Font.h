#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/ContentError.h"
#include "platform/scene/EnumNames.h"

namespace platform {

/// Where a text block sits inside its rect.
CORTADO_ENUM(TextAlign, std::uint8_t, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
             MiddleRight, LowerLeft, LowerCenter, LowerRight);

/// How a string is laid out in a rect.
struct TextStyle {
  float fontSize = 36.0f;  ///< pixels from the highest ascender to the lowest descender
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = true;       ///< break lines at spaces (and between CJK characters) to fit the width
  bool bestFit = false;   ///< shrink from fontSize down to minSize until the text fits the rect
  float minSize = 10.0f;  ///< pixels; smallest size best fit may choose
  float lineSpacing = 1.0f;  ///< multiple of the line height
};

/// One glyph placed in a rect: corners in pixels from the rect's bottom-left (y up) and the
/// atlas coordinates (0..1, v down the atlas rows) of those two corners.
struct GlyphQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

/// What a layout chose.
struct TextMetrics {
  float fontSize = 0.0f;  ///< the size used (smaller than asked under best fit)
  glm::vec2 size{0.0f};   ///< pixels: widest line by the height of all lines
  int lines = 0;
  bool fits = true;  ///< false when the text overflows the rect even at the chosen size
};

/// The glyph atlas: one byte per texel, a signed distance to the outline (128 at the edge), so
/// one cell serves every size. `version` grows whenever glyphs are added.
struct GlyphAtlas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> texels;
  std::uint32_t version = 0;
};

/// The game's fonts: a Latin face with a CJK fallback, rasterised into one atlas on first use,
/// and the layout of strings (advance, line height, alignment in a rect, best fit). Measuring and
/// laying out allocate nothing once every glyph of the text has been seen. Main thread only.
class FontSet {
 public:
  static constexpr float AtlasGlyphSize = 40.0f;  ///< pixels per line in the atlas cells
  static constexpr float AtlasSpread = 5.0f;      ///< pixels of distance kept around a glyph

  /// Loads the faces, first one first; the error names the file that is missing or broken.
  static std::unique_ptr<FontSet> Load(const std::vector<std::string>& fontFiles,
                                       ContentError* error);
  /// The game's fonts under an assets folder: fonts/Latin.ttf, then fonts/Cjk.ttf.
  static std::unique_ptr<FontSet> LoadDefault(const std::string& assetsDir, ContentError* error);
  ~FontSet();

  /// True when some face has an outline for the code point (space counts).
  [[nodiscard]] bool HasGlyph(char32_t codePoint) const;
  /// Pixels between baselines at `fontSize` and line spacing 1.
  [[nodiscard]] float LineHeight(float fontSize) const { return fontSize * lineHeight_; }
  /// Size of `utf8` on one line per '\n' (wrapped to `maxWidth` when given), in pixels.
  [[nodiscard]] glm::vec2 Measure(std::string_view utf8, float fontSize,
                                  std::optional<float> maxWidth = std::nullopt);
  /// Lays `utf8` out in a rect of `rectSize` pixels; appends the glyphs to `out` when given.
  TextMetrics Layout(std::string_view utf8, glm::vec2 rectSize, const TextStyle& style,
                     std::vector<GlyphQuad>* out = nullptr);

  [[nodiscard]] const GlyphAtlas& Atlas() const { return atlas_; }

 private:
  struct Face;
  struct Glyph {
    float advance = 0.0f;    // at AtlasGlyphSize
    glm::vec2 offset{0.0f};  // cell's bottom-left from the pen on the baseline, y up
    glm::vec2 size{0.0f};    // cell size in pixels
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    bool visible = false;
  };
  struct Line {
    std::size_t begin = 0, end = 0;  // byte range
    float width = 0.0f;              // at AtlasGlyphSize
  };

  FontSet() = default;
  const Glyph& GlyphFor(char32_t codePoint);
  void Rasterise(char32_t codePoint, Glyph& glyph);
  // Breaks into lines_ at the atlas size; returns the widest line.
  float BreakLines(std::string_view utf8, float maxWidth, bool wrap);

  std::vector<std::unique_ptr<Face>> faces_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  GlyphAtlas atlas_;
  glm::ivec2 shelfPen_{0};
  int shelfHeight_ = 0;
  float ascent_ = 0.0f;      // of the first face, pixels at the atlas size
  float lineHeight_ = 1.0f;  // baseline to baseline per pixel of font size
  std::vector<Line> lines_;
};

/// Decodes the UTF-8 code point at `pos` and moves `pos` past it; bad bytes give U+FFFD.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);

}  // namespace platform
