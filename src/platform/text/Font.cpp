/*
 * Loads TrueType faces, draws glyphs into a shared distance-field atlas when first needed, and
 * places strings in rects. BreakLines works in atlas pixels and leaves its result in lines_;
 * Measure and Layout divide widths by the scale before calling it and multiply the results
 * afterwards. Both reach glyphs through GlyphFor, so even measuring can add cells and raise the
 * atlas version. Each BreakLines call overwrites lines_, so Layout must finish with the size it
 * will draw.
 */
#include "platform/text/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace platform {

namespace {

constexpr int AtlasSide = 2048;
constexpr unsigned char OnEdge = 128;
// 128 / 5 = 25.6 per pixel, so the value falls to 0 five pixels outside the outline.
constexpr float DistanceScale = OnEdge / FontSet::AtlasSpread;  // texel value per pixel

bool Breakable(char32_t c) { return c >= 0x2E80; }  // CJK lines break between any characters

}  // namespace

// `info` points into `data`, so the bytes must stay unchanged for as long as the face is used.
struct FontSet::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 0.0f;  // font units to pixels at the atlas size
};

// `pos` must be inside `s`. The lead byte gives the number of continuation bytes and, through the
// shifted mask, its own payload bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9. At a wrong
// continuation byte `pos` stays on it, so it is decoded afresh by the next call.
char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
  if (extra == 0) return 0xFFFD;
  char32_t c = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i, ++pos) {
    if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[pos]) & 0x3F);
  }
  return c;
}

std::unique_ptr<FontSet> FontSet::Load(const std::vector<std::string>& files, ContentError* error) {
  std::unique_ptr<FontSet> set(new FontSet());
  for (const std::string& file : files) {
    auto face = std::make_unique<Face>();
    std::ifstream in(file, std::ios::binary);
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (face->data.empty() || offset < 0 ||
        !stbtt_InitFont(&face->info, face->data.data(), offset)) {
      if (error)
        *error =
            ContentError{file, "", "",
                         face->data.empty() ? "font file missing or empty" : "not a TrueType font"};
      return nullptr;
    }
    face->scale = stbtt_ScaleForPixelHeight(&face->info, AtlasGlyphSize);
    set->faces_.push_back(std::move(face));
  }
  if (set->faces_.empty()) {
    if (error) *error = ContentError{"", "", "", "no font files given"};
    return nullptr;
  }
  // Line metrics come from the first face alone, so fallback glyphs do not change the line
  // spacing. `descent` is negative below the baseline: 800, -200 and a gap of 100 give a scale of
  // 0.04 and a lineHeight_ of 1.1.
  const Face& first = *set->faces_.front();
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&first.info, &ascent, &descent, &gap);
  set->ascent_ = ascent * first.scale;
  set->lineHeight_ = (ascent - descent + gap) * first.scale / AtlasGlyphSize;
  set->atlas_.width = set->atlas_.height = AtlasSide;
  set->atlas_.texels.assign(static_cast<std::size_t>(AtlasSide) * AtlasSide, 0);
  set->glyphs_.reserve(1024);
  set->lines_.reserve(64);
  return set;
}

std::unique_ptr<FontSet> FontSet::LoadDefault(const std::string& assetsDir, ContentError* error) {
  return Load({assetsDir + "/fonts/Latin.ttf", assetsDir + "/fonts/Cjk.ttf"}, error);
}

FontSet::~FontSet() = default;

bool FontSet::HasGlyph(char32_t c) const {
  if (c == ' ' || c == '\n') return true;
  return std::any_of(faces_.begin(), faces_.end(), [c](const auto& f) {
    return stbtt_FindGlyphIndex(&f->info, static_cast<int>(c)) != 0;
  });
}

// The entry is made before drawing, so a glyph that found no room is kept too and is not tried
// again. References stay valid as the map grows.
const FontSet::Glyph& FontSet::GlyphFor(char32_t c) {
  auto [it, added] = glyphs_.try_emplace(c);
  if (added) Rasterise(c, it->second);
  return it->second;
}

void FontSet::Rasterise(char32_t c, Glyph& glyph) {
  const Face* face = faces_.front().get();
  int index = 0;
  for (const auto& f : faces_)
    if ((index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(c))) != 0) {
      face = f.get();
      break;
    }
  // No face has the character: `face` is still the first one, and its question mark stands in.
  if (index == 0 && c != ' ') index = stbtt_FindGlyphIndex(&face->info, '?');
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face->info, index, &advance, &bearing);
  glyph.advance = advance * face->scale;

  int w = 0, h = 0, x0 = 0, y0 = 0;
  unsigned char* sdf =
      stbtt_GetGlyphSDF(&face->info, face->scale, index, static_cast<int>(AtlasSpread), OnEdge,
                        DistanceScale, &w, &h, &x0, &y0);
  if (!sdf) return;  // no outline (space): advance only
  // Cells fill shelves from left to right. With the pen at 2030, a cell 30 wide would end at 2060,
  // past 2048, so a new shelf starts below the tallest cell of this one.
  if (shelfPen_.x + w > atlas_.width) shelfPen_ = {0, shelfPen_.y + shelfHeight_}, shelfHeight_ = 0;
  // The glyph keeps its advance but stays invisible, so the text around it does not shift.
  if (shelfPen_.y + h > atlas_.height) {
    std::fprintf(stderr, "fonts: glyph atlas full, U+%04X not drawn\n", static_cast<unsigned>(c));
    stbtt_FreeSDF(sdf, nullptr);
    return;
  }
  for (int row = 0; row < h; ++row)
    std::copy_n(sdf + row * w, w,
                atlas_.texels.begin() + (shelfPen_.y + row) * atlas_.width + shelfPen_.x);
  stbtt_FreeSDF(sdf, nullptr);

  const glm::vec2 side(static_cast<float>(atlas_.width), static_cast<float>(atlas_.height));
  glyph.uvMin = glm::vec2(shelfPen_) / side;
  glyph.uvMax = glm::vec2(shelfPen_ + glm::ivec2(w, h)) / side;
  glyph.size = {static_cast<float>(w), static_cast<float>(h)};
  // y0 is the cell's top with y down, so the bottom is y0 + h, negated for y up: -30 and 38 give
  // -8.
  glyph.offset = {static_cast<float>(x0), -static_cast<float>(y0 + h)};
  glyph.visible = true;
  // The extra texel here and in the shelf height keeps neighbouring cells from touching.
  shelfPen_.x += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h + 1);
  ++atlas_.version;
}

// Widths are in atlas pixels. With advances of 10 and maxWidth 45, "ab cd" reaches 40 after c; d
// would make 50, so the line ends before the space at width 20 and c carries over with width 10. A
// word without a break point is not split and may exceed maxWidth.
float FontSet::BreakLines(std::string_view s, float maxWidth, bool wrap) {
  lines_.clear();
  Line line;
  std::size_t breakAt = std::string_view::npos;  // where the line may end (before this byte)
  float widthAtBreak = 0.0f;
  float widest = 0.0f;
  const auto finish = [&](std::size_t end, float width, std::size_t next) {
    line.end = end;
    line.width = width;
    lines_.push_back(line);
    widest = std::max(widest, width);
    line = Line{next, next, 0.0f};
    breakAt = std::string_view::npos;
  };
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t at = pos;
    const char32_t c = NextCodePoint(s, pos);
    if (c == '\n') {
      finish(at, line.width, pos);
      continue;
    }
    const float advance = GlyphFor(c).advance;
    if (c == ' ') {
      breakAt = at, widthAtBreak = line.width;
    } else if (Breakable(c) && at > line.begin) {
      breakAt = at, widthAtBreak = line.width;
    }
    if (wrap && c != ' ' && line.width + advance > maxWidth && breakAt != std::string_view::npos) {
      // Carry the word after the last break point to a new line.
      const bool space = s[breakAt] == ' ';
      const std::size_t next = breakAt + (space ? 1 : 0);
      // widthAtBreak was taken before the space, whose advance is in line.width, so it is
      // subtracted as well.
      const float carried = line.width - widthAtBreak - (space ? GlyphFor(' ').advance : 0.0f);
      finish(breakAt, widthAtBreak, next);
      line.width = carried;
    }
    line.width += advance;
  }
  // The last line is added even when empty: "" gives one line and "a\n" gives two.
  finish(s.size(), line.width, s.size());
  return widest;
}

glm::vec2 FontSet::Measure(std::string_view utf8, float fontSize, std::optional<float> maxWidth) {
  const float scale = fontSize / AtlasGlyphSize;
  const float widest = BreakLines(utf8, maxWidth ? *maxWidth / scale : 0.0f, maxWidth.has_value());
  return {widest * scale, static_cast<float>(lines_.size()) * LineHeight(fontSize)};
}

TextMetrics FontSet::Layout(std::string_view utf8, glm::vec2 rect, const TextStyle& style,
                            std::vector<GlyphQuad>* out) {
  TextMetrics m;
  // Leaves `m` and lines_ describing the size tried last, whether or not it fitted.
  const auto tryAt = [&](float size) {
    const float scale = size / AtlasGlyphSize;
    const float widest = BreakLines(utf8, rect.x / scale, style.wrap);
    m.fontSize = size;
    m.lines = static_cast<int>(lines_.size());
    m.size = {widest * scale, m.lines * LineHeight(size) * style.lineSpacing};
    m.fits = m.size.x <= rect.x + 0.01f && m.size.y <= rect.y + 0.01f;
    return m.fits;
  };
  if (!tryAt(style.fontSize) && style.bestFit && style.minSize < style.fontSize) {
    // The largest whole pixel size that fits, by bisection; the smallest when none does.
    float fits = std::floor(style.minSize), overflows = std::floor(style.fontSize);
    if (tryAt(fits))
      while (overflows - fits > 1.0f) {
        // From 10 and 36, with 20 the largest that fits, the sizes tried are 23, 16, 19, 21 and
        // 20.
        const float mid = std::floor((fits + overflows) / 2.0f);
        (tryAt(mid) ? fits : overflows) = mid;
      }
    // The last size tried may have overflowed, so the chosen one is laid out again to restore `m`
    // and lines_.
    tryAt(fits);
  }
  if (!out) return m;

  // The value is read as row * 3 + column, so 5 means row 1, column 2; this relies on the order of
  // TextAlign.
  const int column = static_cast<int>(style.align) % 3;  // left, centre, right
  const int row = static_cast<int>(style.align) / 3;     // upper, middle, lower
  const float scale = m.fontSize / AtlasGlyphSize;
  const float lineStep = LineHeight(m.fontSize) * style.lineSpacing;
  // Measured up from the rect's bottom: a block 40 high in a rect of 100 has its top at 70 when
  // centred and at 40 when low.
  const float top = row == 0 ? rect.y : row == 1 ? (rect.y + m.size.y) / 2.0f : m.size.y;
  float baseline = top - ascent_ * scale;
  for (const Line& line : lines_) {
    const float width = line.width * scale;
    float pen = column == 0 ? 0.0f : column == 1 ? (rect.x - width) / 2.0f : rect.x - width;
    for (std::size_t pos = line.begin; pos < line.end;) {
      const Glyph& g = GlyphFor(NextCodePoint(utf8, pos));
      if (g.visible) {
        const glm::vec2 min = glm::vec2(pen, baseline) + g.offset * scale;
        // The v coordinates are swapped because atlas rows run down while the rect's y runs up.
        out->push_back({min, min + g.size * scale, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}});
      }
      pen += g.advance * scale;
    }
    baseline -= lineStep;
  }
  return m;
}

}  // namespace platform
