/*
 * Checks the image fill range, the toggle and the event type that widgets report through. The
 * toggle tests tap through the pointer path of the UI fixture or call the setters directly, then
 * compare three things that have to agree: the state, the check mark's visibility and the list of
 * reported changes.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace test {
namespace {

using ::testing::ElementsAre;

TEST(ImageFill, AmountsAreClampedToZeroToOne) {
  TestWorld t;
  auto* image = t.Node("Ring")->AddComponent<platform::Image>();
  struct Case {
    float in, out;
  };
  // NaN needs its own case: every ordered comparison with it is false, so a plain clamp could let
  // it through. It has to end up as 0.
  for (const Case c : {Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f},
                       Case{3.0f, 1.0f}, Case{std::numeric_limits<float>::infinity(), 1.0f},
                       Case{-std::numeric_limits<float>::infinity(), 0.0f},
                       Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    image->SetFillAmount(c.in);
    EXPECT_EQ(image->FillAmount(), c.out) << c.in;
  }
}

class ToggleTest : public UiTest {
 protected:
  ToggleTest() {
    toggle = Box("Music", {500, 500}, {100, 100})->AddComponent<platform::Toggle>();
    // The check mark is centred in the 100 x 100 toggle and covers 470 to 530 on both axes of the
    // screen.
    check = Box("Check", {50, 50}, {60, 60}, &toggle->GetNode());
    toggle->graphic = check;
    toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    t.Step();
  }

  void Tap() {
    // The point lies inside both boxes, so the click has to reach the toggle whether the check
    // mark is showing or hidden.
    t.PointerDown(500, 500);
    t.PointerUp(500, 500);
    t.Step();
  }

  platform::Toggle* toggle = nullptr;
  platform::Node* check = nullptr;
  std::vector<bool> changes;
};

TEST_F(ToggleTest, AClickFlipsItTellsTheHandlersAndShowsTheCheckMarkOnlyWhenOn) {
  Tap();
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(check->ActiveSelf());
  Tap();
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(check->ActiveSelf());
  EXPECT_THAT(changes, ElementsAre(false, true));
}

TEST_F(ToggleTest, SettingTheSameStateOrSettingSilentlyCallsNoHandler) {
  toggle->SetIsOn(true);  // already on
  toggle->SetIsOnWithoutNotify(false);
  // The silent setter skips the handlers but still has to update the check mark.
  EXPECT_FALSE(check->ActiveSelf());
  toggle->SetIsOn(true);
  // Of the three calls only the last both changes the state and notifies, hence a single entry.
  EXPECT_THAT(changes, ElementsAre(true));
}

TEST_F(ToggleTest, ANonInteractableToggleKeepsItsState) {
  toggle->SetInteractable(false);
  Tap();
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(changes.empty());
}

TEST(UiEventTest, AHandlerThatReplacesTheHandlersTakesEffectFromTheNextCall) {
  platform::UiEvent<> onClick;
  std::vector<std::string> calls;
  onClick.AddListener([&] {
    calls.push_back("first");
    // This removes the handler that is running, and the next lines still use its captures.
    // "second" is removed as well, yet it still runs in this call; the second Invoke finds only
    // the replacement.
    onClick.RemoveAllListeners();
    onClick.AddListener([&] { calls.push_back("replacement"); });
  });
  onClick.AddListener([&] { calls.push_back("second"); });
  onClick.Invoke();
  onClick.Invoke();
  EXPECT_THAT(calls, ElementsAre("first", "second", "replacement"));
}

}  // namespace
}  // namespace test
