/*
 * Feeds presses, moves and releases to the UI and checks which element receives them, using
 * buttons that count clicks and Recorders that log pointer events. Elements are stepped once after
 * they are made, so that they are laid out before a pointer looks for them. Input is then queued
 * on the world and handled by the next step, so several events may share one frame. Together the
 * tests fix three decisions: which target is on top, which ancestor takes the press or the drag,
 * and whether a release counts as a click.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace test {
namespace {

using platform::Button;
using platform::Node;
using ::testing::ElementsAre;

class PointerRoutingTest : public UiTest {
 protected:
  /// A button that counts its clicks.
  Button* CountingButton(const char* name, glm::vec2 center, glm::vec2 size, int& clicks,
                         Node* parent = nullptr) {
    // The listener keeps a reference to the counter, so the counter must live for as long as the
    // button can still be clicked.
    auto* button = Box(name, center, size, parent)->AddComponent<Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  // Press and release go into the same frame, so a click must not depend on a frame passing
  // between them.
  void Tap(float x, float y, int pointer = 0) {
    t.PointerDown(x, y, pointer);
    t.PointerUp(x, y, pointer);
    t.Step();
  }
};

TEST_F(PointerRoutingTest, TheTopmostTargetTakesTheClick) {
  int below = 0, above = 0, aside = 0;
  // Below covers 400 to 600 and Above 450 to 650 on both axes, so 560 lies in both and 410 only in
  // the lower one.
  CountingButton("Below", {500, 500}, {200, 200}, below);
  CountingButton("Above", {550, 550}, {200, 200}, above);  // a later sibling lies on top
  CountingButton("Aside", {900, 900}, {100, 100}, aside);
  t.Step();

  Tap(560, 560);  // inside both
  Tap(410, 410);  // only inside the lower one
  Tap(100, 100);  // nothing there
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(aside, 0);
}

TEST_F(PointerRoutingTest, HigherSortOrderCanvasIsHitFirstWhateverTheCreationOrder) {
  int hud = 0, popup = 0, back = 0;
  CountingButton("HudButton", {500, 500}, {200, 200}, hud);
  platform::Canvas* popupCanvas = Canvas("Popup", 5);
  platform::Canvas* backCanvas = Canvas("Back", -1);
  CountingButton("PopupButton", {500, 500}, {200, 200}, popup, &popupCanvas->GetNode());
  CountingButton("BackButton", {500, 500}, {200, 200}, back, &backCanvas->GetNode());
  t.Step();

  Tap(500, 500);
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(hud + back, 0);

  popupCanvas->sortOrder = -5;  // below everything now
  // With the popup at -5 the HUD's button must win over the Back canvas at -1 too. The new order
  // has to count for this tap, with no separate step before it.
  Tap(500, 500);
  EXPECT_EQ(hud, 1);
  EXPECT_EQ(popup, 1);
}

TEST_F(PointerRoutingTest, OverlaysLieAboveWorldCanvases) {
  int overlay = 0, world = 0;
  platform::Canvas* pad = Canvas("PadCanvas");
  pad->mode = platform::CanvasMode::WorldSpace;
  pad->GetNode().GetComponent<platform::RectTransform>()->SetSizeOffset({2000, 2000});
  CountingButton("PadButton", {1000, 1000}, {2000, 2000}, world, &pad->GetNode());
  // The world canvas's units project one to one onto the window, shifted so it covers it.
  ui->SetWorldToScreen(
      [](const glm::vec3& p) { return std::optional<glm::vec2>(glm::vec2(p) + 540.0f); });
  t.Step();

  Tap(100, 100);
  EXPECT_EQ(world, 1) << "the world canvas is hit where no overlay is";
  CountingButton("HudButton", {100, 100}, {50, 50}, overlay);
  t.Step();
  Tap(100, 100);
  EXPECT_EQ(overlay, 1);
  EXPECT_EQ(world, 1);
}

// The disabled button still takes the press and swallows it. Were it skipped in the search, a tap
// on a greyed-out button would trigger whatever lies behind it.
TEST_F(PointerRoutingTest, ANonInteractableButtonDoesNotClickAndStillBlocksWhatIsBelow) {
  int below = 0, disabled = 0;
  CountingButton("Below", {500, 500}, {200, 200}, below);
  Button* top = CountingButton("Disabled", {500, 500}, {100, 100}, disabled);
  top->SetInteractable(false);
  t.Step();

  Tap(500, 500);
  EXPECT_EQ(disabled, 0);
  EXPECT_EQ(below, 0);
  EXPECT_FALSE(top->IsPressed());

  top->SetInteractable(true);
  Tap(500, 500);
  EXPECT_EQ(disabled, 1);
}

TEST_F(PointerRoutingTest, AClickNeedsTheReleaseOverThePressedTarget) {
  int a = 0, b = 0;
  CountingButton("A", {200, 200}, {100, 100}, a);
  CountingButton("B", {600, 200}, {100, 100}, b);
  t.Step();

  t.PointerDown(200, 200);
  t.PointerMove(600, 200);
  t.PointerUp(600, 200);  // released over B
  t.Step();
  // Neither button clicks: A lost the release and B never had the press.
  EXPECT_EQ(a + b, 0);

  t.PointerDown(200, 200);
  t.Step();
  t.PointerMove(900, 900);  // out and back again, over several frames
  t.Step();
  t.PointerMove(210, 190);
  t.Step();
  t.PointerUp(210, 190);
  t.Step();
  // Only the place of the release matters here, so leaving and coming back keeps the click.
  // Contrast ADragOfAnAreaReleasesAButtonPressedInsideIt, where an enclosing area takes the drag
  // and the click is lost.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

TEST_F(PointerRoutingTest, LabelsAndIconsInsideAButtonPassThePressToIt) {
  int clicks = 0;
  Button* button = CountingButton("Btn", {500, 500}, {300, 100}, clicks);
  // Child boxes are placed from the button's bottom-left corner at (350, 450), so the label's
  // centre is (500, 500) and the icon's (390, 500).
  Node* label = Box("Text", {150, 50}, {300, 100}, &button->GetNode());
  label->AddComponent<platform::Text>()->text = "Get";
  Box("Icon", {40, 50}, {40, 40}, &button->GetNode());  // an image: itself a target
  t.Step();

  Tap(500, 500);  // over the label's image and text
  Tap(390, 500);  // over the icon
  // One click per tap: the press climbs from the child that was hit to the button and is handled
  // there once.
  EXPECT_EQ(clicks, 2);
}

// Unlike a disabled button, an inactive or zero-scaled one must not block: both taps fall inside
// its original rect and have to reach Below, which spans 300 to 700.
TEST_F(PointerRoutingTest, HiddenAndCollapsedElementsAreNotHit) {
  int below = 0, hidden = 0, collapsed = 0;
  CountingButton("Below", {500, 500}, {400, 400}, below);
  CountingButton("Hidden", {450, 450}, {100, 100}, hidden)->GetNode().SetActive(false);
  Button* panel = CountingButton("Collapsed", {550, 550}, {100, 100}, collapsed);
  panel->GetNode().SetLocalScale(glm::vec3(0.0f));  // a panel before it pops in
  t.Step();

  Tap(450, 450);
  Tap(550, 550);
  EXPECT_EQ(hidden + collapsed, 0);
  EXPECT_EQ(below, 2);
}

TEST_F(PointerRoutingTest, ADragRunsDownBeginDragUpEndInOrderAndFollowsThePointerOutside) {
  auto* area = Box("Area", {540, 300}, {200, 200})->AddComponent<Recorder>();
  t.Step();

  t.PointerDown(540, 300);
  t.PointerMove(545, 300);  // under the threshold: no drag yet
  t.Step();
  // 20 pixels from the press is enough to start the drag, while the 5 before were not. Begin and
  // the first drag are both sent for this one move.
  t.PointerMove(560, 300);
  t.Step();
  t.PointerMove(900, 1500);  // far outside the area
  t.Step();
  t.PointerUp(900, 1500);
  t.Step();

  // No click follows, because the release is outside the area. The up comes before the end of the
  // drag, so a handler still sees `dragging` set in it.
  EXPECT_THAT(area->log, ElementsAre("down@540,300", "begin@560,300", "drag@560,300",
                                     "drag@900,1500", "up@900,1500", "end@900,1500"));
  const platform::PointerEvent& last = area->events.back();
  EXPECT_EQ(last.pressPosition, glm::vec2(540, 300));
  EXPECT_EQ(last.pressed.Get(), &area->GetNode());
  EXPECT_TRUE(last.dragging);
  // The delta counts from the previous event and not from the press: 900 - 560 and 1500 - 300.
  EXPECT_EQ(area->events[3].delta, glm::vec2(340, 1200));
}

TEST_F(PointerRoutingTest, ATapWithoutMovementClicksAndNeverDrags) {
  auto* area = Box("Area", {540, 300}, {200, 200})->AddComponent<Recorder>();
  t.Step();
  t.PointerDown(540, 300);
  // About 3.6 pixels of jitter, which stays below the drag threshold.
  t.PointerMove(543, 302);
  t.PointerUp(543, 302);
  t.Step();
  EXPECT_THAT(area->log, ElementsAre("down@540,300", "up@543,302", "click@543,302"));
}

// The button takes the press but the drag goes to the area around it, so the two targets differ.
// Once the drag begins, the button is released and can't click, even if the pointer returns to it.
TEST_F(PointerRoutingTest, ADragOfAnAreaReleasesAButtonPressedInsideIt) {
  auto* area = Box("Area", {540, 960}, {1080, 1920})->AddComponent<Recorder>();
  int clicks = 0;
  Button* button = CountingButton("Btn", {300, 300}, {200, 200}, clicks, &area->GetNode());
  t.Step();

  t.PointerDown(300, 300);
  t.Step();
  EXPECT_TRUE(button->IsPressed());
  t.PointerMove(350, 300);
  t.Step();
  EXPECT_FALSE(button->IsPressed()) << "the drag took the pointer";
  t.PointerMove(300, 300);
  t.PointerUp(300, 300);
  t.Step();
  EXPECT_EQ(clicks, 0);
  // The area logs no down, up or click, since the press was never its own; it sees just the drag.
  EXPECT_THAT(area->log,
              ElementsAre("begin@350,300", "drag@350,300", "drag@300,300", "end@300,300"));
}

// Each touch drags its own target; released over it, the drag also counts as a click there.
TEST_F(PointerRoutingTest, TouchesAreRoutedEachToTheirOwnTarget) {
  auto* left = Box("Left", {200, 500}, {300, 300})->AddComponent<Recorder>();
  auto* right = Box("Right", {800, 500}, {300, 300})->AddComponent<Recorder>();
  t.Step();

  // The ids are neither 0 nor consecutive, and the touches are released in reverse order, so
  // routing has to go by id and can't rely on position in a list.
  t.PointerDown(200, 500, 3);
  t.PointerDown(800, 500, 7);
  t.Step();
  t.PointerMove(200, 600, 3);
  t.PointerMove(800, 400, 7);
  t.Step();
  t.PointerUp(800, 400, 7);
  t.PointerUp(200, 600, 3);
  t.Step();

  EXPECT_THAT(left->log, ElementsAre("down@200,500", "begin@200,600", "drag@200,600", "up@200,600",
                                     "click@200,600", "end@200,600"));
  EXPECT_THAT(right->log, ElementsAre("down@800,500", "begin@800,400", "drag@800,400", "up@800,400",
                                      "click@800,400", "end@800,400"));
  for (const auto& e : left->events) EXPECT_EQ(e.pointerId, 3);
  for (const auto& e : right->events) EXPECT_EQ(e.pointerId, 7);
}

// The press outlives its target here. The later move and release must go nowhere, and the same
// pointer id must then be able to start a fresh press.
TEST_F(PointerRoutingTest, ATargetDestroyedDuringAPressLeavesThePointerFree) {
  auto* area = Box("Area", {540, 300}, {200, 200})->AddComponent<Recorder>();
  t.Step();
  t.PointerDown(540, 300);
  t.Step();
  // `area` isn't used after this, as the component goes away with its node.
  area->GetNode().Destroy();
  t.Step();
  t.PointerMove(700, 300);
  t.PointerUp(700, 300);
  t.Step();

  auto* next = Box("Next", {540, 300}, {200, 200})->AddComponent<Recorder>();
  t.Step();
  Tap(540, 300);
  EXPECT_THAT(next->log, ElementsAre("down@540,300", "up@540,300", "click@540,300"));
}

TEST_F(PointerRoutingTest, APressedButtonIsTintedUntilReleased) {
  int clicks = 0;
  Button* button = CountingButton("Btn", {500, 500}, {200, 200}, clicks);
  auto* image = button->GetNode().GetComponent<platform::Image>();
  // Green is 0.5 so that a tint multiplied into the colour can be told from one that replaces it.
  image->color = {1.0f, 0.5f, 1.0f, 1.0f};
  t.Step();

  t.PointerDown(500, 500);
  t.Step();
  EXPECT_FLOAT_EQ(image->DisplayColor().g, 0.5f * button->pressedTint.g);
  t.PointerUp(500, 500);
  t.Step();
  // The tint affects just the displayed colour; `color` itself is left alone, so the release
  // brings back the exact original.
  EXPECT_EQ(image->DisplayColor(), image->color);
  button->SetInteractable(false);
  // Checked without a step: the disabled tint must apply at once. The image's alpha is 1, so the
  // product is the tint's own alpha.
  EXPECT_FLOAT_EQ(image->DisplayColor().a, button->disabledTint.a);
}

}  // namespace
}  // namespace test
