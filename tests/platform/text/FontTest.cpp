/*
 * Tests text layout and UTF-8 decoding against real font files. The layout tests share one
 * FontSet, loaded once for the suite from the assets directory, and call Layout or Measure on it
 * with sizes of their own; they compare line counts, the fits flag and the extent of the returned
 * quads. The last two tests do without the shared fonts: one loads a list with a missing path, the
 * other feeds bytes straight to the decoder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/text/Font.h"

namespace {

using platform::FontSet;
using platform::GlyphQuad;
using platform::TextAlign;
using platform::TextStyle;

// Without the variable the path is relative, so the tests must then run from the directory that
// holds assets.
std::string Assets() {
  const char* dir = std::getenv("CORTADO_ASSETS");
  return dir ? dir : "assets";
}

class FontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::ContentError error;
    fonts = FontSet::LoadDefault(Assets(), &error).release();
    ASSERT_NE(fonts, nullptr) << error.ToString();
  }
  static void TearDownTestSuite() { delete fonts; }

  // The extent of the glyphs laid out, pixels from the rect's bottom-left.
  static std::pair<glm::vec2, glm::vec2> Ink(const std::vector<GlyphQuad>& quads) {
    // Starts inside out so that the first quad sets both corners; with no quads lo stays above hi.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& q : quads) lo = glm::min(lo, q.min), hi = glm::max(hi, q.max);
    return {lo, hi};
  }

  static inline FontSet* fonts = nullptr;
};

TEST_F(FontTest, EveryCharacterOfTheTermsHasAGlyph) {
  for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(fonts->HasGlyph(c)) << "ASCII " << int(c);
  std::ifstream terms(Assets() + "/localization/terms.csv");
  if (!terms) GTEST_SKIP() << "no terms.csv yet";
  std::string line;
  for (int row = 1; std::getline(terms, line); ++row)
    for (std::size_t pos = 0; pos < line.size();) {
      const std::size_t at = pos;
      const char32_t c = platform::NextCodePoint(line, pos);
      // Control characters, such as the carriage return of a CRLF line, and the byte order mark
      // need no glyph.
      if (c < 0x20 || c == 0xFEFF) continue;
      EXPECT_TRUE(fonts->HasGlyph(c))
          << "terms.csv row " << row << ": U+" << std::hex << unsigned(c) << " '"
          << line.substr(at, pos - at) << "' has no glyph; run scripts/make-fonts";
    }
}

TEST_F(FontTest, AlignmentPlacesTheTextInItsRect) {
  const glm::vec2 rect(600.0f, 300.0f);
  struct Case {
    TextAlign align;
    int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
  };
  for (const Case& c : {Case{TextAlign::UpperLeft, 0, 0}, Case{TextAlign::MiddleCenter, 1, 1},
                        Case{TextAlign::LowerRight, 2, 2}, Case{TextAlign::UpperCenter, 1, 0}}) {
    std::vector<GlyphQuad> quads;
    TextStyle style;
    style.fontSize = 50.0f;
    style.align = c.align;
    const auto m = fonts->Layout("Hello", rect, style, &quads);
    ASSERT_EQ(quads.size(), 5u);
    const auto [lo, hi] = Ink(quads);
    const float slack = 8.0f;  // side bearings and the distance spread around each glyph
    const std::string why = "alignment " + std::to_string(int(c.align));
    // The ink's left edge, centre or right edge sits on the rect's.
    const float inkX = c.column == 0 ? lo.x : c.column == 1 ? (lo.x + hi.x) / 2 : hi.x;
    EXPECT_NEAR(inkX, c.column * rect.x / 2, slack) << why;
    // y grows upward from the rect's bottom. For a block 60 high in this rect of 300, the top is
    // expected at 300, 180 or 60 for upper, middle and lower.
    const float blockTop = c.row == 0 ? rect.y : c.row == 1 ? (rect.y + m.size.y) / 2 : m.size.y;
    EXPECT_LT(hi.y, blockTop + slack) << why;
    EXPECT_GT(hi.y, blockTop - m.size.y / 2) << why;
  }
}

TEST_F(FontTest, WrapsAtSpacesAndBetweenCjkCharacters) {
  TextStyle style;
  style.fontSize = 40.0f;
  // The rect is just wider than the longest word, so each of the three words takes a line of its
  // own.
  EXPECT_EQ(
      fonts->Layout("one two three", {fonts->Measure("three", 40.0f).x + 2, 500.0f}, style).lines,
      3);
  EXPECT_EQ(fonts->Layout("one\ntwo", {1000.0f, 500.0f}, style).lines, 2);
  style.wrap = false;
  const auto unwrapped = fonts->Layout("one two three", {150.0f, 500.0f}, style);
  EXPECT_EQ(unwrapped.lines, 1);
  EXPECT_FALSE(unwrapped.fits);
  if (fonts->HasGlyph(U'\u5496')) {  // only when the terms brought CJK into the subset
    style.wrap = true;
    // Six characters without a space: at about 40 pixels each, two fit in 90, which makes three
    // lines.
    EXPECT_GE(fonts->Layout("\u5496\u5561\u5496\u5561\u5496\u5561", {90.0f, 500.0f}, style).lines,
              3);
  }
}

TEST_F(FontTest, BestFitChoosesTheLargestSizeThatFits) {
  TextStyle style;
  style.fontSize = 80.0f;
  style.bestFit = true;
  style.minSize = 8.0f;
  const glm::vec2 rect(300.0f, 120.0f);
  const auto m = fonts->Layout("Serve thirty customers today", rect, style);
  EXPECT_TRUE(m.fits);
  EXPECT_LT(m.fontSize, 80.0f);
  // With best fit off the size is used as given, so this shows the chosen size is the largest to
  // within a pixel.
  style.fontSize = m.fontSize + 1.0f;
  style.bestFit = false;
  EXPECT_FALSE(fonts->Layout("Serve thirty customers today", rect, style).fits)
      << "one pixel larger should overflow, else best fit stopped too small";
}

TEST_F(FontTest, MeasureGrowsWithTextAndLines) {
  const glm::vec2 narrow = fonts->Measure("iii", 30.0f);
  const glm::vec2 wide = fonts->Measure("WWW", 30.0f);
  EXPECT_LT(narrow.x, wide.x);
  EXPECT_FLOAT_EQ(fonts->Measure("a\nb", 30.0f).y, 2 * fonts->LineHeight(30.0f));
  EXPECT_NEAR(fonts->Measure("WWW", 60.0f).x, 2 * wide.x, 0.5f);
}

TEST(FontLoad, AMissingFileIsNamed) {
  platform::ContentError error;
  // One missing file fails the whole load, and the error must name that path although it is second
  // in the list.
  EXPECT_EQ(FontSet::Load({Assets() + "/fonts/Latin.ttf", "/nowhere/Missing.ttf"}, &error),
            nullptr);
  EXPECT_NE(error.ToString().find("/nowhere/Missing.ttf"), std::string::npos) << error.ToString();
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  // A sequence cut short gives one U+FFFD, not one per byte, and a byte that cannot continue it is
  // decoded afresh: C3 before a bracket yields U+FFFD, then the bracket.
  for (const Case& c : {Case{"A\xC3\xA9", U"A\u00e9"}, Case{"\xE5\x92\x96", U"\u5496"},
                        Case{"\xF0\x9F\x98\x80", U"\U0001F600"}, Case{"\xE5\x92", U"\uFFFD"},
                        Case{"\x80z", U"\uFFFDz"}, Case{"\xC3(", U"\uFFFD("}}) {
    std::u32string got;
    // The loop ends only if NextCodePoint advances pos on broken bytes too.
    for (std::size_t pos = 0; pos < c.bytes.size();) got += platform::NextCodePoint(c.bytes, pos);
    EXPECT_EQ(got, c.expected) << "bytes of length " << c.bytes.size();
  }
}

}  // namespace
