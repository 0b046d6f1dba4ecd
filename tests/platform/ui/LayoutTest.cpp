/*
 * Checks how RectTransform, Canvas and UiSystem place rects and order graphics, by building small
 * node trees, stepping the world and comparing positions worked out by hand. The expected numbers
 * rest on a 1080 x 1920 reference window with its origin at the bottom left. A test usually makes
 * its elements, steps once so that a layout sees them, edits something, then steps again and reads
 * the result. A few reads come before that second step on purpose, to pin what must take effect at
 * once. The later tests run lists of edits against one living tree, so there each expectation
 * depends on the edits before it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace test {
namespace {

using platform::Node;
using platform::RectTransform;

class LayoutTest : public UiTest {
 protected:
  // Steps once after resizing, so callers can read rects and positions of the new size straight
  // away.
  void Window(int width, int height) {
    t.world.GetScreen() = {width, height};
    t.Step();
  }

  // Makes a node with a RectTransform below `parent`. Equal anchors pin the rect to a point and
  // make `sizeOffset` its size; where the anchors differ, `sizeOffset` is added to the stretch
  // between them, so -40 leaves the rect 40 units smaller than its parent on that axis.
  RectTransform* Element(const char* name, Node* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                         glm::vec2 pivot, glm::vec2 anchored, glm::vec2 sizeOffset) {
    auto* rect = t.Node(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeOffset(sizeOffset);
    // The position is set last, after the anchors, pivot and size it is measured against, because
    // this setter moves the node at once.
    rect->SetAnchoredPosition(anchored);
    return rect;
  }
};

// Compares with a tolerance because scales such as 0.5625 give sizes like 3413.33 units that a
// float can't hold exactly. `what` names the case, since several callers run this in a loop.
void ExpectRect(const platform::Rect& r, glm::vec2 min, glm::vec2 size, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.size.x, size.x, 1e-3f) << what;
  EXPECT_NEAR(r.size.y, size.y, 1e-3f) << what;
}

// Scale is the smaller of width / 1080 and height / 1920. For 1920 x 1080 that is min(1.778,
// 0.5625) = 0.5625, so the canvas measures about 3413 x 1920 units. Canvas rects are checked in
// units and screen rects in pixels, which are the same numbers times the scale.
TEST_F(LayoutTest, AnchorsAndPivotsPlaceRectsAtEveryWindowSize) {
  Node* root = &canvas->GetNode();
  // A wallet badge in the top-right corner, a stretched panel with a 20-unit margin, and a
  // button at the bottom centre of that panel.
  RectTransform* badge = Element("Badge", root, {1, 1}, {1, 1}, {1, 1}, {-50, -50}, {200, 100});
  // Pivot and position are centred, so the 40 units taken off the size split into 20 on each side.
  RectTransform* panel = Element("Panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  // Anchored to the panel, not the canvas: its bottom edge sits at 20 + 30 = 50 units, and the
  // panel's centre line is also the canvas's, which gives x = units.x / 2 - 150.
  RectTransform* button =
      Element("Button", &panel->GetNode(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {300, 120});

  struct Case {
    int width, height;
    float scale;  // window pixels per canvas unit
  };
  // The reference window, half of it, a tall phone (matches the width) and a landscape desktop
  // window (matches the height, so the whole reference height stays visible).
  for (const Case c : {Case{1080, 1920, 1.0f}, Case{540, 960, 0.5f}, Case{1080, 2340, 1.0f},
                       Case{1920, 1080, 0.5625f}}) {
    Window(c.width, c.height);
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    const glm::vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));
    const glm::vec2 units = screen / c.scale;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << what;
    ExpectRect(canvas->GetNode().GetComponent<RectTransform>()->CanvasRect(), {0, 0}, units, what);

    // The badge's top-right corner lies 50 units inside the canvas corner, and its 200 x 100 size
    // extends left and down from there, hence 250 and 150.
    ExpectRect(badge->CanvasRect(), units - glm::vec2(250, 150), {200, 100}, what);
    ExpectRect(badge->ScreenRect(), screen - glm::vec2(250, 150) * c.scale,
               glm::vec2(200, 100) * c.scale, what);
    ExpectRect(panel->CanvasRect(), {20, 20}, units - 40.0f, what);
    ExpectRect(button->CanvasRect(), {units.x / 2 - 150, 50}, {300, 120}, what);
    ExpectRect(button->ScreenRect(), glm::vec2(units.x / 2 - 150, 50) * c.scale,
               glm::vec2(300, 120) * c.scale, what);
  }
}

// Passes the screen size to ScaleFactor directly, so no window change or step is involved. Expand
// takes the smaller ratio: 2160 x 1920 gives min(2, 1) = 1. MatchWidthOrHeight goes from the width
// ratio at 0 to the height ratio at 1. Halfway between 2 and 0.5 it must give 1, which a geometric
// blend does and a plain average (1.25) does not. An empty screen must give 1 and not 0.
TEST_F(LayoutTest, ScaleModesFitTheReferenceResolution) {
  struct Case {
    platform::CanvasScale mode;
    float match;
    glm::vec2 screen;
    float expected;
  };
  using platform::CanvasScale;
  for (const Case c :
       {Case{CanvasScale::Expand, 0, {2160, 1920}, 1.0f},
        Case{CanvasScale::Expand, 0, {1080, 3840}, 1.0f},
        Case{CanvasScale::MatchWidthOrHeight, 0, {2160, 1920}, 2.0f},
        Case{CanvasScale::MatchWidthOrHeight, 1, {2160, 1920}, 1.0f},
        Case{CanvasScale::MatchWidthOrHeight, 0.5f, {2160, 960}, 1.0f},  // 2 and 0.5 blend to 1
        Case{CanvasScale::MatchWidthOrHeight, 0.5f, {0, 0}, 1.0f}}) {
    canvas->scale = c.mode;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST_F(LayoutTest, MovingTheNodeMovesTheRectAndTheAnchoredPositionFollows) {
  RectTransform* knob = Element("Knob", &canvas->GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0.5f, 0.5f}, {0, 0}, {100, 100});
  // The first layout puts the knob at the centre of the window, 1080 / 2 and 1920 / 2.
  t.Step();
  EXPECT_EQ(knob->GetNode().Position(), glm::vec3(540, 960, 0))
      << "world positions are window pixels";

  knob->GetNode().SetPosition({600, 1000, 0});  // as a finger drags it
  // Read before any step: the anchored position must already reflect the node's move, (600 - 540,
  // 1000 - 960). If it were still (0, 0), the next layout would pull the knob back to the centre.
  EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(60, 40));
  t.Step();
  EXPECT_EQ(knob->GetNode().Position(), glm::vec3(600, 1000, 0)) << "layout keeps the move";
  ExpectRect(knob->ScreenRect(), {550, 950}, {100, 100}, "moved");

  Window(540, 960);  // the offset from the anchor scales with the canvas
  EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(60, 40));
  // At scale 0.5 the centre is (270, 480) and the offset of (60, 40) units is (30, 20) pixels.
  EXPECT_EQ(knob->GetNode().Position(), glm::vec3(300, 500, 0));

  knob->SetAnchoredPosition({0, 0});
  EXPECT_EQ(knob->GetNode().Position(), glm::vec3(270, 480, 0)) << "moves at once";
}

// Covers both ways of placing a reparented icon: by local position, then by anchored position. An
// offset remembered from the old parent must not win over either one in the next layout.
TEST_F(LayoutTest, AnIconMovedUnderAnotherParentKeepsTheLocalPositionGivenThere) {
  // A pooled money icon: parked under a corner container, then flown from the canvas centre.
  RectTransform* pool =
      Element("Pool", &canvas->GetNode(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  RectTransform* content =
      Element("MoneyAnim", &canvas->GetNode(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* icon =
      Element("Icon", &pool->GetNode(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {5, -5}, {40, 40});
  t.Step();

  icon->GetNode().SetParent(&content->GetNode());
  icon->GetNode().SetLocalPosition({-100, 200, 0});
  t.Step();
  // The content fills the canvas with a centred pivot, so its node is at (540, 960) and the local
  // offset gives 540 - 100 and 960 + 200.
  EXPECT_EQ(icon->GetNode().Position(), glm::vec3(440, 1160, 0));

  icon->GetNode().SetParent(&pool->GetNode());
  icon->SetAnchoredPosition({5, -5});  // before any layout under the new parent
  t.Step();
  // The pool's 10 x 10 rect starts at x = 1070 and ends at y = 1920. The icon is anchored to its
  // top-left corner, so it lands at 1070 + 5 and 1920 - 5.
  EXPECT_EQ(icon->GetNode().Position(), glm::vec3(1080 - 5, 1920 - 5, 0));
}

TEST_F(LayoutTest, NestedRectsFollowTheirParentsSizeAndScale) {
  RectTransform* content = Element("Content", &canvas->GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0, 0}, {800, 600});
  RectTransform* close =
      Element("Close", &content->GetNode(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {80, 80});
  t.Step();
  // The content spans 400 to each side of 540 and 300 above and below 960, so its top-right
  // corner, the centre of the close button, is (940, 1260).
  ExpectRect(close->ScreenRect(), {940 - 40, 1260 - 40}, {80, 80}, "open");

  content->SetSizeOffset({400, 600});
  content->GetNode().SetLocalScale(glm::vec3(0.5f));  // mid pop-in
  t.Step();
  // Size and scale both count: half of 400 x 0.5 is 100 and half of 600 x 0.5 is 150, which puts
  // the corner at (640, 1110). The button shrinks with its parent from 80 to 40, so its own half
  // is 20.
  ExpectRect(close->ScreenRect(), {540 + 100 - 20, 960 + 150 - 20}, {40, 40}, "shrunk");
}

// A tree is laid out again only when something it depends on changed; each change between two
// steady frames must still move what depends on it (and a moved node must stay moved).
TEST_F(LayoutTest, EveryChangeALayoutDependsOnReachesTheRectsBelowIt) {
  struct Case {
    const char* what;
    std::function<void(RectTransform& panel)> change;
    glm::vec2 buttonMin;  // window pixels after the change
    glm::vec2 buttonSize;
  };
  // A 400 x 200 panel at (100, 100) from the bottom left, a 100 x 50 button in its top right.
  const std::vector<Case> cases = {
      {"nothing", [](RectTransform&) {}, {400, 250}, {100, 50}},
      {"the panel's size",
       [](RectTransform& p) {
         p.SetSizeOffset({600, 300});
       },
       {600, 350},
       {100, 50}},
      {"the panel's anchors (to the bottom right)",
       [](RectTransform& p) {
         p.SetAnchorMin({1, 0});
         p.SetAnchorMax({1, 0});
       },
       {1480, 250},
       {100, 50}},
      {"the panel's pivot",
       [](RectTransform& p) {
         p.SetPivot({1, 1});
       },
       {0, 50},
       {100, 50}},
      {"the panel moved as a tween moves it",
       [](RectTransform& p) {
         p.GetNode().SetLocalPosition(p.GetNode().LocalPosition() + glm::vec3(50, 0, 0));
       },
       {450, 250},
       {100, 50}},
      {"a button added to the laid-out panel",
       [this](RectTransform& p) {
         p.GetNode().Child(0)->Destroy();
         Element("Added", &p.GetNode(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50});
       },
       {400, 250},
       {100, 50}},
      {"the window (half the reference)",
       [this](RectTransform&) { Window(540, 960); },
       {200, 125},
       {50, 25}},
  };
  // The cases share one world, and the panel is rebuilt for each. The window case never restores
  // the size, so it has to stay last; a case added after it would run at half scale.
  for (const Case& c : cases) {
    RectTransform* panel =
        Element("Panel", &canvas->GetNode(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    Element("Button", &panel->GetNode(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50});
    t.Step();
    t.Step();  // steady: nothing changed since the last layout
    c.change(*panel);
    // The first frame checks that the change got through, the second that a frame with nothing new
    // to lay out doesn't undo it.
    for (int frame = 0; frame < 2; ++frame) {
      t.Step();
      // Takes the last child because one case destroys the first button and adds another; the new
      // one is last whether or not the old one has gone yet.
      const Node* button = panel->GetNode().Child(panel->GetNode().ChildCount() - 1);
      ExpectRect(button->GetComponent<RectTransform>()->ScreenRect(), c.buttonMin, c.buttonSize,
                 std::string(c.what) + ", frame " + std::to_string(frame));
    }
    panel->GetNode().Destroy();
    t.Step();
  }
}

// The button first covers 250 to 350 on both axes, and after growing around its centre 100 to 500.
// The press at 140 arrives in the same step as the resize, so routing must use the new rect and
// not the one of the last frame.
TEST_F(LayoutTest, APressFindsAButtonWhereAChangeOfSizeBetweenFramesPutIt) {
  Node* button = Box("Button", {300, 300}, {100, 100});
  auto* recorder = button->AddComponent<Recorder>();
  t.Step();
  t.Step();
  button->GetComponent<RectTransform>()->SetSizeOffset({400, 400});
  t.PointerDown(140, 140);  // a spot only the grown button covers
  t.Step();
  EXPECT_THAT(recorder->log, testing::ElementsAre("down@140,140"));
}

TEST_F(LayoutTest, AWorldCanvasLaysOutInItsUnitsAndItsNodeScalesThemToTheScene) {
  platform::Canvas* pad = Canvas("PadCanvas");
  pad->mode = platform::CanvasMode::WorldSpace;
  Node& padNode = pad->GetNode();
  padNode.GetComponent<RectTransform>()->SetSizeOffset({200, 100});
  padNode.SetPosition({10, 0, 5});
  padNode.SetLocalScale(glm::vec3(0.01f));
  RectTransform* price = Element("Gold", &padNode, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40});
  t.Step();

  // A world canvas ignores the window size. Its units become scene units through the node's own
  // scale instead.
  EXPECT_EQ(pad->ScaleFactor(), 1.0f);
  ExpectRect(price->CanvasRect(), {0, 10}, {200, 40}, "canvas units");
  // Corner 0 is the bottom left and corner 2 the top right. The canvas is 2 x 1 scene units around
  // (10, 0, 5), so it spans x 9 to 11 and starts at y = -0.5; the label runs from 10 to 50 units
  // above that, which is -0.4 to 0.
  const auto corners = price->WorldCorners();
  EXPECT_NEAR(corners[0].x, 9.0f, 1e-4f);
  EXPECT_NEAR(corners[0].y, -0.4f, 1e-4f);
  EXPECT_NEAR(corners[2].x, 11.0f, 1e-4f);
  EXPECT_NEAR(corners[2].y, 0.0f, 1e-4f);
  EXPECT_NEAR(corners[2].z, 5.0f, 1e-4f);
}

TEST_F(LayoutTest, DrawingOrderIsWorldCanvasesThenOverlaysByDepthFirstNodeOrder) {
  platform::Canvas* top = Canvas("Top", 3);
  platform::Canvas* pad = Canvas("Pad");
  pad->mode = platform::CanvasMode::WorldSpace;
  Node* a = Box("A", {0, 0}, {10, 10});
  Node* a1 = Box("A1", {0, 0}, {10, 10}, a);
  Node* b = Box("B", {0, 0}, {10, 10});
  Box("Hidden", {0, 0}, {10, 10})->SetActive(false);
  Node* c = Box("C", {0, 0}, {10, 10}, &top->GetNode());
  t.Step();

  const auto layers = ui->Layers();
  // Pad holds no graphics and still gets a layer. It was created last but comes first, because the
  // canvas mode ranks before the sort order.
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0].canvas, pad);
  EXPECT_EQ(layers[1].canvas, canvas);
  EXPECT_EQ(layers[2].canvas, top);
  std::vector<Node*> order;
  for (const auto* g : layers[1].graphics) order.push_back(&g->GetNode());
  // A1 comes between A and B although siblings A and B are both roots here: a child is drawn right
  // after its parent. The inactive box is left out.
  EXPECT_THAT(order, ::testing::ElementsAre(a, a1, b));
  ASSERT_EQ(layers[2].graphics.size(), 1u);
  EXPECT_EQ(&layers[2].graphics[0]->GetNode(), c);

  top->GetNode().SetActive(false);
  t.Step();
  EXPECT_EQ(ui->Layers().size(), 2u);
}

TEST_F(LayoutTest, DrawingOrderAndRectsFollowEveryChangeToTheTree) {
  // Each edit comes after a layout has seen the tree as it was; the next frame must show it as
  // it is now: live images in depth-first order, and new rects laid out in their parents.
  platform::Canvas* other = Canvas("Other");
  Node* a = Box("A", {100, 100}, {200, 200});
  Box("A1", {0, 0}, {10, 10}, a);
  Node* b = Box("B", {500, 500}, {100, 100});
  Node* stray = Box("Stray", {0, 0}, {10, 10}, &other->GetNode());
  t.Step();

  auto names = [&] {
    std::vector<std::string> seen;
    for (const auto& layer : ui->Layers())
      if (layer.canvas == canvas)
        for (const auto* g : layer.graphics) seen.push_back(g->GetNode().Name());
    return seen;
  };
  using Names = std::vector<std::string>;
  // Edits add up, each starting from the tree the previous one left, and `expected` is matched by
  // index. Add or move entries in both lists together.
  const std::pair<const char*, std::function<void()>> edits[] = {
      {"an image added",
       [&] {
         Box("B1", {0, 0}, {10, 10}, b);
       }},
      {"an image switched off", [&] { a->GetComponent<platform::Image>()->SetEnabled(false); }},
      {"an image destroyed", [&] { t.world.Find("Hud/A/A1")->Destroy(); }},
      {"a node moved first among its siblings", [&] { b->SetSiblingIndex(0); }},
      {"a node moved in from another canvas", [&] { stray->SetParent(a, false); }},
      {"a parent switched off", [&] { b->SetActive(false); }},
      {"and on again", [&] { b->SetActive(true); }},
  };
  // Switching off A's image keeps its child A1 in the list, while switching off node B removes B1
  // too. Moving B first changes nothing visible yet, as A shows no image then; the next edit
  // proves it, because Stray inside A comes after B and B1.
  const Names expected[] = {
      {"A", "A1", "B", "B1"}, {"A1", "B", "B1"}, {"B", "B1"},          {"B", "B1"},
      {"B", "B1", "Stray"},   {"Stray"},         {"B", "B1", "Stray"},
  };
  for (std::size_t i = 0; i < std::size(edits); ++i) {
    edits[i].second();
    t.StepFrames(2);  // a destroy waits for the end of the frame
    EXPECT_EQ(names(), expected[i]) << edits[i].first;
  }
  Node* plain = t.Node("Plain", b);
  Node* late = Box("Late", {30, 40}, {20, 20}, plain);
  t.Step();
  EXPECT_NEAR(late->LocalPosition().x, 30.0f, 1e-3f)
      << "laid out in the empty rect of a plain node added after the last walk";
  EXPECT_EQ(names(), (Names{"B", "B1", "Late", "Stray"}));
}

TEST_F(LayoutTest, EachCanvasFollowsChangesInItsTreeAndInTheCanvasesAroundIt) {
  // A canvas walks its tree again only when something in it changed: these edits each touch
  // one tree, or the canvases around one, and every layer must show it at the next frame.
  platform::Canvas* other = Canvas("Other");
  platform::Canvas* panel = Canvas("Panel");
  Node* a = Box("A", {0, 0}, {10, 10});
  Node* o = Box("O", {0, 0}, {10, 10}, &other->GetNode());
  Box("P", {0, 0}, {10, 10}, &panel->GetNode());
  Node* wrap = t.Node("Wrap");
  t.Step();

  // "Canvas:graphic,graphic" per layer, sorted: the drawing order is another test's matter.
  auto layers = [&] {
    std::vector<std::string> seen;
    for (const auto& layer : ui->Layers()) {
      std::string names = layer.canvas->GetNode().Name() + ":";
      for (const auto* g : layer.graphics) names += g->GetNode().Name() + ",";
      seen.push_back(names);
    }
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  using Layers = std::vector<std::string>;
  Node* panelNode = &panel->GetNode();
  // Set by one edit and destroyed by the next, so it lives outside the lambdas and those two edits
  // must keep their order.
  platform::Canvas* around = nullptr;
  const std::pair<const char*, std::function<void()>> edits[] = {
      {"an image moved to another canvas", [&] { o->SetParent(a, false); }},
      {"a canvas moved into another", [&] { panelNode->SetParent(&canvas->GetNode(), false); }},
      {"and out again", [&] { panelNode->SetParent(nullptr, false); }},
      {"a canvas moved under a plain node", [&] { panelNode->SetParent(wrap, false); }},
      {"which moves into a canvas", [&] { wrap->SetParent(&canvas->GetNode(), false); }},
      {"and out again", [&] { wrap->SetParent(nullptr, false); }},
      {"a canvas made around it", [&] { around = wrap->AddComponent<platform::Canvas>(); }},
      {"the canvas around it removed", [&] { around->Destroy(); }},
      {"an image in a canvas switched off", [&] { a->SetActive(false); }},
  };
  // A canvas inside another canvas gets no layer of its own: its graphics join the outer one, so P
  // is listed under Hud or Wrap while Panel is missing. In the last row O vanishes along with A,
  // its parent since the first edit, and Hud keeps an empty layer.
  const Layers expected[] = {
      {"Hud:A,O,", "Other:", "Panel:P,"}, {"Hud:A,O,P,", "Other:"},
      {"Hud:A,O,", "Other:", "Panel:P,"}, {"Hud:A,O,", "Other:", "Panel:P,"},
      {"Hud:A,O,P,", "Other:"},           {"Hud:A,O,", "Other:", "Panel:P,"},
      {"Hud:A,O,", "Other:", "Wrap:P,"},  {"Hud:A,O,", "Other:", "Panel:P,"},
      {"Hud:", "Other:", "Panel:P,"},
  };
  for (std::size_t i = 0; i < std::size(edits); ++i) {
    edits[i].second();
    t.StepFrames(2);
    EXPECT_EQ(layers(), expected[i]) << edits[i].first;
  }
}

}  // namespace
}  // namespace test
