/*
 * Checks that a rewarded-ad button and its spinner follow the ad scheduler's readiness. AdButton
 * builds the nodes on an AdsScene, and a press goes through the button's listener to
 * ShowRewardedAd, whose callback counts up paid. The isNotAd switch decides which behaviour is
 * tested: left as the scene has it, the button stays ready whatever the network answers; set to
 * false, it is ready only while an ad is loaded.
 */
#include <gtest/gtest.h>

#include "ads/AdButtonStatus.h"
#include "ads/AdsScene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using test::AdsScene;

// A rewarded-ad button as a reward page has it: a button that asks for an ad, and its
// "AdLoad" spinner. It sits in the middle of the screen, above the HUD.
struct AdButton {
  // Has to match the node names given in the constructor, because Press finds the button by this
  // path.
  static constexpr const char* Path = "TestCanvas/AdButton";

  explicit AdButton(AdsScene& s) {
    platform::Node* canvas = s.t.Node("TestCanvas");
    canvas->AddComponent<platform::RectTransform>();
    canvas->AddComponent<platform::Canvas>()->sortOrder = 10;
    node = s.t.Node("AdButton", canvas);
    node->AddComponent<platform::RectTransform>()->SetSizeOffset({300.0f, 120.0f});
    node->AddComponent<platform::Image>();
    button = node->AddComponent<platform::Button>();
    // The listener holds this and the scene by reference, so an AdButton must stay at its address
    // and the scene must outlive it for as long as the button can be pressed.
    button->onClick.AddListener([this, &s] { s.Ads().ShowRewardedAd([this] { ++paid; }); });
    spinner = s.t.Node("AdLoad", node);
    spinner->AddComponent<platform::RectTransform>()->SetSizeOffset({80.0f, 80.0f});
    // The spinner lies over the middle of the button and would otherwise catch the presses meant
    // for it.
    spinner->AddComponent<platform::Image>()->raycastTarget = false;
    // Added last, when the button and the spinner it drives are already in place.
    node->AddComponent<game::AdButtonStatus>();
  }

  // Not the opposite of Waiting: if only one of the two parts has switched, both return false and
  // either check fails.
  [[nodiscard]] bool Ready() const { return button->Interactable() && !spinner->ActiveSelf(); }
  [[nodiscard]] bool Waiting() const { return !button->Interactable() && spinner->ActiveSelf(); }

  platform::Node* node = nullptr;
  platform::Button* button = nullptr;
  platform::Node* spinner = nullptr;
  int paid = 0;
};

TEST(AdButtonStatusTest, WithTheFallbackOnTheButtonIsAlwaysReadyAndPays) {
  for (const float fill : {0.0f, 1.0f}) {
    platform::AdNetworkSettings settings = AdsScene::QuickAds();
    settings.fillRate = fill;
    AdsScene s(settings);
    AdButton b(s);
    EXPECT_TRUE(b.Ready()) << "fill " << fill << ": before any ad has loaded";
    s.t.Step(1.0);
    EXPECT_TRUE(b.Ready()) << "fill " << fill << ": once the load has answered";
    s.Press(AdButton::Path);
    if (fill == 0.0f) {
      EXPECT_EQ(b.paid, 1) << "no ad: the reward comes at once";
      continue;
    }
    // A time scale of 0 is the sign that an ad is playing, since the game stands still meanwhile.
    ASSERT_TRUE(s.Until([&] { return s.TimeScale() == 0.0f; }, 0.2)) << "an ad plays";
    EXPECT_TRUE(b.Ready()) << "the fallback keeps it ready even while the ad plays";
    s.t.Step(3.1);
    s.Press(AdsScene::Close);
    s.t.Step();
    EXPECT_EQ(b.paid, 1) << "watched to the end: paid";
  }
}

TEST(AdButtonStatusTest, WithTheFallbackOffTheButtonSpinsUntilAnAdIsReady) {
  AdsScene s;
  s.Ads().isNotAd = false;
  AdButton b(s);
  ASSERT_TRUE(b.Waiting()) << "no ad yet";
  const glm::quat before = b.spinner->Rotation();
  // Long enough to see the spinner turn but over before the load answers, so the press below still
  // meets a waiting button.
  s.t.Step(0.25);
  EXPECT_NE(b.spinner->Rotation(), before) << "the spinner turns";
  s.Press(AdButton::Path);
  EXPECT_EQ(b.paid, 0) << "a waiting button does nothing";
  ASSERT_TRUE(s.Until([&] { return b.Ready(); }, 1.0)) << "ready once an ad has loaded";
  s.Press(AdButton::Path);
  EXPECT_TRUE(b.Waiting()) << "waiting again as soon as the ad is asked for";
  ASSERT_TRUE(s.Until([&] { return s.Shown(AdsScene::Close); }, 3.5));
  EXPECT_TRUE(b.Waiting()) << "and while it plays";
  s.Press(AdsScene::Close);
  s.t.Step();
  EXPECT_EQ(b.paid, 1);
  EXPECT_TRUE(s.Until([&] { return b.Ready(); }, 1.0)) << "ready again when the next ad loads";
}

TEST(AdButtonStatusTest, AButtonShownLaterAsksForTheReadinessItself) {
  AdsScene s;
  s.Ads().isNotAd = false;
  AdButton b(s);
  b.node->SetActive(false);
  ASSERT_TRUE(s.Until([&] { return s.Ads().RewardedIsLoaded(); }));
  // ActiveSelf reads the spinner's own flag, so its last state can be checked even while the
  // parent is hidden.
  EXPECT_TRUE(b.Waiting()) << "a hidden button hears no event";
  b.node->SetActive(true);
  // No frame is stepped after SetActive, so the button has to be brought up to date during the
  // activation itself.
  EXPECT_TRUE(b.Ready()) << "shown again, it reads the scheduler at once";
}

}  // namespace
