/*
 * Draws canvases and reads back pixels to check where elements land, how they are filled and what
 * covers what. The fixture puts one Hud canvas into the render fixture's world, Element adds a
 * rect with one graphic to it, and IsGreen tests a pixel after Frame has drawn. Pixel rows count
 * from the bottom, as canvas units do. At 1080 x 1920, the reference size, one unit is one pixel,
 * so coordinates in the tests can be read as either. A change to an element shows only in the next
 * Frame, so checks follow a new one.
 */
#include <algorithm>

#include "RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace test {
namespace {

using platform::Color;
using platform::Image;
using platform::Node;
using platform::RectTransform;

const Color Green{0.1f, 0.8f, 0.2f};

class CanvasRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    hud = t->Node("Hud");
    hud->AddComponent<platform::Canvas>();
  }

  // An element of `size` canvas units whose bottom-left corner is `corner` units from the
  // canvas's bottom-left (reference 1080 x 1920).
  template <class G>
  G* Element(const char* name, glm::vec2 corner, glm::vec2 size, Node* parent = nullptr) {
    Node* node = t->Node(name, parent ? parent : hud);
    auto* rect = node->AddComponent<RectTransform>();
    // With both anchors and the pivot at the bottom-left, the anchored position is the rect's own
    // corner and the size offset is its whole size, as the anchors span nothing.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetSizeOffset(size);
    rect->SetAnchoredPosition(corner);
    return node->AddComponent<G>();
  }

  bool IsGreen(int x, int y) const {
    const glm::vec3 c = Pixel(x, y);
    // Green is 0.8 and 0.1 in these channels, so the limits leave room for rounding while red,
    // black and white all fail.
    return c.g > 0.6f && c.r < 0.3f;
  }

  Node* hud = nullptr;
};

TEST_F(CanvasRenderTest, AnImageCoversExactlyItsRect) {
  Element<Image>("Panel", {200, 400}, {400, 200})->color = Green;
  Frame(1080, 1920);
  // The rect runs from 200 to 600 across and 400 to 600 up. The samples stay two or three pixels
  // off the edges they test, so the exact rule for edge pixels does not matter.
  EXPECT_TRUE(IsGreen(202, 402));
  EXPECT_TRUE(IsGreen(597, 597));
  EXPECT_FALSE(IsGreen(197, 500)) << "left of the rect";
  EXPECT_FALSE(IsGreen(400, 603)) << "above the rect";
  EXPECT_FALSE(IsGreen(603, 500)) << "right of the rect";
}

TEST_F(CanvasRenderTest, ScalesWithTheWindow) {
  // Anchored to the top-left corner: 200 x 100 units, 50 units in from each edge.
  Node* node = t->Node("Wallet", hud);
  auto* rect = node->AddComponent<RectTransform>();
  rect->SetAnchorMin({0.0f, 1.0f});
  rect->SetAnchorMax({0.0f, 1.0f});
  rect->SetPivot({0.0f, 1.0f});
  rect->SetSizeOffset({200, 100});
  rect->SetAnchoredPosition({50, -50});
  node->AddComponent<Image>()->color = Green;
  struct Case {
    int width, height;
    float scale;
  };
  for (const Case c : {Case{1080, 1920, 1.0f}, Case{540, 960, 0.5f}}) {
    Frame(c.width, c.height);
    // Takes a point in canvas units measured from the top-left and turns it into a pixel counted
    // from the bottom. At half scale, (55, 55) becomes x 27 and y 960 - 1 - 27 = 932, just inside
    // the rect.
    const auto at = [&](float x, float fromTop) {
      return IsGreen(static_cast<int>(x * c.scale),
                     c.height - 1 - static_cast<int>(fromTop * c.scale));
    };
    const std::string why = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_TRUE(at(55, 55)) << why;
    EXPECT_TRUE(at(245, 145)) << why;
    EXPECT_FALSE(at(45, 100)) << why;
    EXPECT_FALSE(at(255, 100)) << why;
    EXPECT_FALSE(at(150, 155)) << why;
  }
}

TEST_F(CanvasRenderTest, RadialFillAtAQuarterCoversTheQuarterAfterItsOrigin) {
  struct Case {
    platform::FillOrigin origin;
    bool clockwise;
    int quadrant;  // filled quadrant: 0 top-right, 1 bottom-right, 2 bottom-left, 3 top-left
  };
  for (const Case c :
       {Case{platform::FillOrigin::Top, true, 0}, Case{platform::FillOrigin::Top, false, 3},
        Case{platform::FillOrigin::Bottom, true, 2}, Case{platform::FillOrigin::Right, true, 1}}) {
    auto* ring = Element<Image>("Ring", {340, 760}, {400, 400});
    ring->color = Green;
    ring->fillMethod = platform::FillMethod::Radial360;
    ring->fillOrigin = c.origin;
    ring->fillClockwise = c.clockwise;
    ring->SetFillAmount(0.25f);
    Frame(1080, 1920);
    const glm::ivec2 centre(540, 960);
    const glm::ivec2 offsets[] = {{100, 100}, {100, -100}, {-100, -100}, {-100, 100}};
    for (int q = 0; q < 4; ++q) {
      const glm::ivec2 p = centre + offsets[q];
      EXPECT_EQ(IsGreen(p.x, p.y), q == c.quadrant)
          << "origin " << int(c.origin) << (c.clockwise ? " clockwise" : " anticlockwise")
          << ", quadrant " << q;
    }
    // The fill reaches the rect's corner, not a circle inside it.
    const glm::ivec2 corner = centre + offsets[c.quadrant] * 19 / 10;
    // The offset of 100 becomes 190 of the 200 to the edge, about 269 from the centre along the
    // diagonal, where a circle of radius 200 would show nothing.
    EXPECT_TRUE(IsGreen(corner.x, corner.y)) << "corner of quadrant " << c.quadrant;
    ring->GetNode().Destroy();
    // The destroyed ring leaves at the end of a frame, so one more is drawn before the next case
    // puts its own ring in the same place.
    Frame(1080, 1920);
  }
}

TEST_F(CanvasRenderTest, HorizontalFillKeepsThePartFromItsOrigin) {
  auto* bar = Element<Image>("Bar", {100, 100}, {800, 100});
  bar->color = Green;
  bar->fillMethod = platform::FillMethod::Horizontal;
  bar->fillOrigin = platform::FillOrigin::Left;
  bar->SetFillAmount(0.5f);
  Frame(1080, 1920);
  // The bar spans 100 to 900, so half of it ends at 500, between the two samples.
  EXPECT_TRUE(IsGreen(490, 150));
  EXPECT_FALSE(IsGreen(510, 150));
  bar->fillOrigin = platform::FillOrigin::Right;
  Frame(1080, 1920);
  EXPECT_FALSE(IsGreen(490, 150));
  EXPECT_TRUE(IsGreen(510, 150));
}

TEST_F(CanvasRenderTest, TextInksInsideItsRectInItsColour) {
  auto* back = Element<Image>("Back", {100, 1000}, {600, 200});
  back->color = {0, 0, 0, 1};
  auto* label = Element<platform::Text>("Label", {0, 0}, {600, 200}, &back->GetNode());
  label->text = "Coffee 120";
  label->fontSize = 80.0f;
  label->color = {1, 1, 1, 1};
  Frame(1080, 1920);
  const auto white = [&](int x, int y) {
    const glm::vec3 c = Pixel(x, y);
    return std::min({c.r, c.g, c.b}) > 0.8f;
  };
  int inked = 0, outside = 0;
  // Scans 50 pixels beyond the rect on every side, so that ink spilling over its edges is counted
  // as outside.
  for (int y = 950; y < 1250; ++y)
    for (int x = 50; x < 750; ++x) {
      if (!white(x, y)) continue;
      const bool inRect = x >= 100 && x < 700 && y >= 1000 && y < 1200;
      (inRect ? inked : outside)++;
    }
  EXPECT_GT(inked, 3000) << "the label's glyphs are drawn";
  EXPECT_EQ(outside, 0);
  // Centred: as much ink left of the middle as right of it, roughly.
  int left = 0;
  for (int y = 1000; y < 1200; ++y)
    for (int x = 100; x < 400; ++x) left += white(x, y);
  EXPECT_NEAR(static_cast<double>(left) / inked, 0.5, 0.12);
}

TEST_F(CanvasRenderTest, TheTextScaleDrawsLabelsLargerInTheSameRect) {
  auto* back = Element<Image>("Back", {40, 800}, {1000, 400});
  back->color = {0, 0, 0, 1};
  auto* label = Element<platform::Text>("Label", {0, 0}, {1000, 400}, &back->GetNode());
  label->text = "Sound";
  label->fontSize = 80.0f;
  label->color = {1, 1, 1, 1};
  // The width and height of the ink, in pixels.
  const auto inkBox = [&] {
    // The limits start inside out, so the first bright pixel sets all four. With no ink the width
    // is -1 - 1080, negative, and the check on normal.x stops the test.
    int x0 = 1080, x1 = -1, y0 = 1920, y1 = -1;
    for (int y = 800; y < 1200; ++y)
      for (int x = 40; x < 1040; ++x) {
        const glm::vec3 c = Pixel(x, y);
        if (std::min({c.r, c.g, c.b}) < 0.5f) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    return glm::vec2(x1 - x0, y1 - y0);
  };
  Frame(1080, 1920);
  const glm::vec2 normal = inkBox();
  ASSERT_GT(normal.x, 100.0f) << "the label is drawn";
  ui->SetTextScale(1.25f);
  Frame(1080, 1920);
  const glm::vec2 large = inkBox();
  EXPECT_NEAR(large.x / normal.x, 1.25f, 0.05f);
  EXPECT_NEAR(large.y / normal.y, 1.25f, 0.08f);
  EXPECT_EQ(label->fontSize, 80.0f) << "the label's own size is left alone";
}

TEST_F(CanvasRenderTest, WorldCanvasStandsInTheSceneBehindNearerMeshes) {
  Mesh("Floor", platform::MeshShape::Plane, {0, 0, 0}, {20, 1, 20}, {0.7f, 0.5f, 0.3f});
  // A price tag over a pad, tilted to face the camera, and a post in front of its left half.
  Node* tag = t->Node("Tag");
  tag->SetPosition({0, 0.6f, 4});
  tag->SetLocalEulerAngles({45, 0, 0});
  // Brings canvas units down to world size: 200 x 100 units become 2 x 1.
  tag->SetLocalScale(glm::vec3(0.01f));
  tag->AddComponent<RectTransform>()->SetSizeOffset({200, 100});
  tag->AddComponent<platform::Canvas>()->mode = platform::CanvasMode::WorldSpace;
  Element<Image>("Back", {0, 0}, {200, 100}, tag)->color = Green;
  Mesh("Post", platform::MeshShape::Box, {-0.5f, 2, 2}, {0.6f, 4, 0.3f}, {0.85f, 0.15f, 0.1f});
  Frame();
  // The tag reaches 1 to each side of x 0 and the post covers -0.8 to -0.2, so 0.6 is on the tag,
  // in the half that the post leaves open.
  const glm::ivec2 right = ToPixel({0.6f, 0.6f, 4});
  EXPECT_TRUE(IsGreen(right.x, right.y)) << "the tag is drawn where its node is in the world";
  const glm::ivec2 hidden = ToPixel({-0.5f, 0.6f, 4});
  EXPECT_FALSE(IsGreen(hidden.x, hidden.y)) << "the post in front hides that part";
  const glm::ivec2 below = ToPixel({0.6f, 0.0f, 6.5f});
  EXPECT_FALSE(IsGreen(below.x, below.y));
}

TEST_F(CanvasRenderTest, SpritesShowTheirPictureAndAMissingOneItsColour) {
  platform::Picture coin;
  std::string error;
  ASSERT_TRUE(
      platform::ReadPng(renderer->Settings().assetsDir + "/Resources/Icon/Coin.png", coin, &error))
      << error;
  // Drawn at its own size, one texel per pixel.
  auto* icon = Element<Image>("Coin", {100, 100}, {float(coin.width), float(coin.height)});
  icon->sprite = "Icon/Coin";
  auto* missing = Element<Image>("Missing", {600, 100}, {100, 100});
  missing->sprite = "Icon/NoSuchPicture";
  missing->color = Green;
  Frame(1080, 1920);
  const int cx = coin.width / 2, cy = coin.height / 2;
  // The picture's rows start at the top and screen rows at the bottom, so row cy is drawn at
  // height - 1 - cy above the icon's corner. Each texel takes four bytes, alpha last.
  const std::uint8_t* texel = &coin.rgba[(static_cast<std::size_t>(cy) * coin.width + cx) * 4];
  // A see-through texel would be mixed with what lies behind it, and the colours could not be
  // compared directly.
  ASSERT_EQ(texel[3], 255) << "the middle of the coin is opaque";
  const glm::vec3 drawn = Pixel(100 + cx, 100 + coin.height - 1 - cy);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(drawn[c] * 255.0f, texel[c], 3.0f) << "channel " << c;
  EXPECT_TRUE(IsGreen(650, 150)) << "a missing picture falls back to the image's colour";
}

TEST_F(CanvasRenderTest, OverlayDrawsOverTheSceneInFewCalls) {
  Mesh("Floor", platform::MeshShape::Plane, {0, 0, 0}, {20, 1, 20}, {0.7f, 0.5f, 0.3f});
  for (int i = 0; i < 20; ++i) Element<Image>("Tile", {i * 50.0f, 100}, {40, 40})->color = Green;
  auto* label = Element<platform::Text>("Label", {0, 300}, {1000, 100});
  label->text = "Wallet";
  Frame(1080, 1920);
  // Pixel (20, 120) is the middle of the first tile, which covers 0 to 40 across and 100 to 140
  // up.
  EXPECT_TRUE(IsGreen(20, 120)) << "the overlay hides the floor";
  EXPECT_EQ(renderer->Stats().drawCalls, 2)
      << "the floor, then every tile and the label in one call";
}

}  // namespace
}  // namespace test
