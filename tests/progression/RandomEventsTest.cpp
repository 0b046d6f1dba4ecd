// Bonus objects and double time in the real level, driven as a player drives them: walking into
// the object, tapping the offer page, watching the ads, and frames of real time.

#include <gtest/gtest.h>

#include <string>

#include "ads/AdsScene.h"
#include "core/LocalData.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/Bonus.h"
#include "progression/EventState.h"
#include "progression/RandomEvents.h"
#include "shop/ShopScene.h"

namespace {

using game::RandomEvents;
using platform::Node;

constexpr double Frames2 = 2.0 / 60.0;  // what a wait may be off by: the frame it starts in
constexpr const char* Page = "Canvas/EventDetail";
constexpr const char* AdBtn = "Canvas/EventDetail/Content/AdBtn";
constexpr const char* CloseBtn = "Canvas/EventDetail/Content/CloseBtn";
constexpr const char* Badges = "Canvas/Hud/EventStates";

// The unscaled clock keeps running at normal speed while the time scale is 2 or 0, so differences
// between two readings are real seconds even across double time and paused ads.
double RealNow(const test::TestWorld& t) { return t.world.GetTime().unscaledTime; }

// A path that finds no node counts as not shown, the same as a node that is switched off itself or
// sits under an inactive parent.
bool Shown(const test::TestWorld& t, const char* path) {
  const Node* node = t.world.Find(path);
  return node && node->ActiveInHierarchy();
}

// The node is dereferenced without a check, so the path must exist when this is called. Tests
// bring the page up first.
void Press(test::TestWorld& t, const char* path) { test::Tap(t, *t.world.Find(path)); }

double Reported(test::TestWorld& t, const char* key) {
  return test::Reported(t.world, "RandomEvents", key);
}

// Walks the player into the waiting bonus object and waits for its page to pop open.
void TakeBonus(test::TestWorld& t) {
  // The ASSERT macros leave a function with a plain return, which is why this helper returns void.
  // A failure here ends the helper, not the test that called it.
  const Node* bonus = test::WaitingBonus();
  ASSERT_NE(bonus, nullptr) << "a bonus object waits";
  // The walk happens on the ground plane, so the second component of spot holds the world z, not
  // the height.
  const glm::vec2 spot(bonus->Position().x, bonus->Position().z);
  // The walk stops as soon as the page is active, which is earlier than the moment it has finished
  // opening.
  ASSERT_TRUE(test::WalkPlayer(t, spot, [&] { return Shown(t, Page); }))
      << "walking into the object at (" << spot.x << ", " << spot.y << ") opens its page";
  // Waiting out the delay and the opening animation leaves the page at its full size and dimming,
  // so that a tap right after this call lands on its buttons.
  t.Step(RandomEvents::PageDelay + RandomEvents::PageSeconds);
}

// The badge's countdown text, empty when there is no badge.
std::string Countdown(const test::TestWorld& t) {
  // The first badge is the one read, which is enough while a single event runs. The empty string
  // for no badge differs from any time text, so a comparison with "00:00" also proves that the
  // badge is still there.
  const Node* badges = t.world.Find(Badges);
  if (!badges || badges->ChildCount() == 0) return "";
  return badges->Child(0)->Find("Content/Countdown")->GetComponent<platform::Text>()->text;
}

// The first half shows that the timer does not run before a purchase: 150 s would otherwise have
// been enough for two objects. The second half buys an area and measures the minute from that
// moment.
TEST(RandomEventsTest, NothingComesBeforeTheFirstAreaIsBoughtAndABonusAMinuteAfter) {
  test::ShopScene shop(test::FreshSave());
  ASSERT_TRUE(shop.scene.errors.empty()) << shop.scene.Errors();
  test::TestWorld& t = shop.scene.t;
  t.Step(150.0);
  EXPECT_EQ(test::WaitingBonus(), nullptr) << "two and a half minutes with no area bought";
  EXPECT_EQ(Reported(t, "spawned"), 0);
  EXPECT_EQ(Reported(t, "spots"), 3) << "the base area's spots are known all the same";

  t.KeyDown(platform::Key::F3);  // money for the first pad
  // One step passes between key down and key up, so that a frame sees the key held.
  t.Step();
  t.KeyUp(platform::Key::F3);
  game::BuildingController& a1 = shop.Pad("Level/Shop1/Areas/A1");
  ASSERT_TRUE(shop.WalkOnto(a1));
  ASSERT_TRUE(t.StepUntil([&] { return a1.States() == game::BuildingStates::Show; }, 10.0));
  // The reference time is taken as soon as the pad reports Show. The wait below allows 61 s, so an
  // object that is slightly late still reaches the EXPECT_NEAR and fails there with its measured
  // time.
  const double bought = RealNow(t);
  EXPECT_EQ(Reported(t, "spots"), 5) << "the new area adds its spots";

  ASSERT_TRUE(t.StepUntil([] { return test::WaitingBonus() != nullptr; }, 61.0));
  EXPECT_NEAR(RealNow(t) - bought, RandomEvents::CreateEventTimed, Frames2);
  const Node* bonus = test::WaitingBonus();
  EXPECT_EQ(bonus->Parent(), &shop.scene.Node("RandomEvents"));
  // The spot is not fixed, so the object's position is compared with the child positions under
  // both bought areas, and one exact match is enough.
  bool atASpot = false;
  for (const char* area : {"A0", "A1"}) {
    const Node& spots =
        shop.scene.Node(("Level/Shop1/Areas/" + std::string(area) + "/EventPoint").c_str());
    for (std::size_t i = 0; i < spots.ChildCount(); ++i)
      atASpot = atASpot || spots.Child(i)->Position() == bonus->Position();
  }
  EXPECT_TRUE(atASpot) << "on a spot of a bought area";
  // StepUntil stopped on the frame in which the object appeared, so its scale has barely begun to
  // grow. Stepping further before this check would miss the start of the pop.
  EXPECT_LT(bonus->LocalScale().x, 0.25f) << "it pops up from nothing";
  // The pool may also hold smoke nodes that are idle or used elsewhere, so a puff counts only if
  // it is active and exactly half a unit above the object.
  bool puffed = false;
  for (const Node* puff : test::PooledNodes("SmokeEffect"))
    puffed = puffed ||
             (puff->ActiveSelf() && puff->Position() == bonus->Position() + glm::vec3(0, 0.5f, 0));
  EXPECT_TRUE(puffed) << "in a puff of smoke";
  t.Step(RandomEvents::PopSeconds);
  EXPECT_FLOAT_EQ(bonus->LocalScale().x, 1.0f);
}

TEST(RandomEventsTest, AnIgnoredBonusLeavesInSmokeAfter31SecondsAndTheNextComesAMinuteLater) {
  test::ShopScene shop(test::StartedSave());
  test::TestWorld& t = shop.scene.t;
  ASSERT_TRUE(t.StepUntil([] { return test::WaitingBonus() != nullptr; }, 61.0));
  // The pointer is kept because WaitingBonus() returns null as soon as the object starts to leave,
  // while the node itself is still shrinking and has to be checked.
  Node* bonus = test::WaitingBonus();
  const glm::vec3 at = bonus->Position();
  const double spawned = RealNow(t);

  ASSERT_TRUE(t.StepUntil([&] { return test::WaitingBonus() == nullptr; }, 32.0));
  EXPECT_NEAR(RealNow(t) - spawned, 31.0, Frames2) << "a second to settle, then 30 s";
  const double left = RealNow(t);
  // The count must be exactly one. The object also arrived in smoke at this same place, so a puff
  // left active from 31 s earlier would make it two.
  int puffs = 0;
  for (const Node* puff : test::PooledNodes("SmokeEffect"))
    if (puff->ActiveSelf() && puff->Position() == at + glm::vec3(0, 0.5f, 0)) ++puffs;
  EXPECT_EQ(puffs, 1) << "it leaves in a puff of smoke where it stood";
  EXPECT_TRUE(bonus->ActiveSelf()) << "it shrinks first";
  t.Step(0.45);
  EXPECT_FALSE(bonus->ActiveSelf()) << "then it is back in the pool";
  EXPECT_EQ(Reported(t, "ignored"), 1);

  ASSERT_TRUE(t.StepUntil([] { return test::WaitingBonus() != nullptr; }, 61.0));
  // The minute runs from the moment the object stops waiting, not from its arrival or from its
  // return to the pool 0.45 s later.
  EXPECT_NEAR(RealNow(t) - left, RandomEvents::CreateEventTimed, Frames2);
  EXPECT_EQ(Reported(t, "spawned"), 2);
}

TEST(RandomEventsTest, TheNextBonusComesAMinuteAfterTheOfferIsOver) {
  struct Case {
    const char* what;
    const char* press;
    float timeScale;   // right after the press
    int badges;        // in the HUD right after it
    double nextAfter;  // real seconds from the press to the next object
    const char* counted;
  };
  // Declining starts the 60 s wait at once. After a reward the wait begins when double time ends,
  // so the next object comes 80 + 60 = 140 real seconds after the press.
  const Case cases[] = {
      {"closing the page", CloseBtn, 1.0f, 0, 60.0, "declined"},
      {"taking the reward", AdBtn, 2.0f, 1, 80.0 + 60.0, "taken"},
  };
  for (const Case& c : cases) {
    // Each case builds its own scene from a started save, so the counters checked below start from
    // zero and no double time carries over.
    test::ShopScene shop(test::StartedSave());
    test::TestWorld& t = shop.scene.t;
    ASSERT_TRUE(t.StepUntil([] { return test::WaitingBonus() != nullptr; }, 61.0)) << c.what;
    TakeBonus(t);
    const Node& page = shop.scene.Node(Page);
    // The term is the text's lookup key, so these checks do not depend on the wording or the
    // language shown.
    EXPECT_EQ(page.Find("Content/Title")->GetComponent<platform::Text>()->term,
              "event/title/DoubleTime");
    EXPECT_EQ(page.Find("Content/Describe")->GetComponent<platform::Text>()->term,
              "event/describe/DoubleTime");
    EXPECT_EQ(page.Find("Content/Icon")->GetComponent<platform::Image>()->sprite,
              "Icon/RandomEvent/bg_DoubleTime");
    EXPECT_FLOAT_EQ(page.GetComponent<platform::Image>()->color.a, RandomEvents::PageDimAlpha);

    Press(t, c.press);
    const double pressed = RealNow(t);
    // The game clock is read beside the real one, so that the two can be compared when the next
    // object appears.
    const double gameClock = t.world.GetTime().time;
    EXPECT_EQ(t.world.GetTime().timeScale, c.timeScale) << c.what;
    EXPECT_EQ(shop.scene.Node(Badges).ChildCount(), static_cast<std::size_t>(c.badges)) << c.what;
    t.Step(0.5);
    EXPECT_FALSE(Shown(t, Page)) << c.what << " closes the page";
    EXPECT_EQ(Reported(t, c.counted), 1) << c.what;

    ASSERT_TRUE(t.StepUntil([] { return test::WaitingBonus() != nullptr; }, c.nextAfter + 1.0))
        << c.what;
    EXPECT_NEAR(RealNow(t) - pressed, c.nextAfter, Frames2) << c.what;
    EXPECT_EQ(t.world.GetTime().timeScale, 1.0f) << c.what;
    if (c.timeScale == 2.0f) {
      // Over the 140 real seconds the scaled clock gains 80 * 2 + 60 = 220 s. A boost that ended
      // early or late would shift this sum.
      EXPECT_NEAR(t.world.GetTime().time - gameClock, 2 * 80.0 + 60.0, 0.1)
          << "the game ran twice as fast for 80 s";
      EXPECT_NEAR(Reported(t, "doubleTimeSeconds"), 80.0, Frames2);
    }
  }
}

TEST(RandomEventsTest, AfterTheRewardTheAdButtonAsksForNothingUntilThePageOpensAgain) {
  test::ShopScene shop(test::StartedSave());
  test::TestWorld& t = shop.scene.t;
  ASSERT_TRUE(t.StepUntil([] { return test::WaitingBonus() != nullptr; }, 61.0));
  TakeBonus(t);
  Press(t, AdBtn);
  // The page has to be visible still, or the two extra presses would hit nothing and the request
  // count would prove nothing.
  ASSERT_TRUE(Shown(t, Page)) << "still closing";
  Press(t, AdBtn);
  Press(t, AdBtn);
  EXPECT_EQ(test::Reported(t.world, "Ads", "requests"), 1) << "the later presses ask for no ad";
  EXPECT_EQ(Reported(t, "taken"), 1);
  EXPECT_EQ(shop.scene.Node(Badges).ChildCount(), 1u);

  // 80 s of double time plus the 60 s wait, with one second to spare.
  ASSERT_TRUE(t.StepUntil([] { return test::WaitingBonus() != nullptr; }, 141.0));
  TakeBonus(t);
  Press(t, AdBtn);
  EXPECT_EQ(test::Reported(t.world, "Ads", "requests"), 2) << "the page opened again";
  EXPECT_EQ(Reported(t, "taken"), 2);
}

TEST(RandomEventsTest, TheBadgeShows0120AtOnceAndCountsDownOnceItHasSlidIn) {
  test::ShopScene shop(test::StartedSave());
  test::TestWorld& t = shop.scene.t;
  ASSERT_TRUE(t.StepUntil([] { return test::WaitingBonus() != nullptr; }, 61.0));
  TakeBonus(t);
  Press(t, AdBtn);
  const double rewarded = RealNow(t);
  // The badge is created by the press itself, so it can be fetched without a step in between. Both
  // references are used only until the badge is removed at the end.
  const Node& badge = *shop.scene.Node(Badges).Child(0);
  const auto& content = *badge.Find("Content")->GetComponent<platform::RectTransform>();
  EXPECT_EQ(Countdown(t), "01:20") << "at once";
  EXPECT_LT(content.AnchoredPosition().x, -400.0f) << "still off to the left";
  EXPECT_EQ(badge.Find("Content/Icon")->GetComponent<platform::Image>()->sprite,
            "Icon/RandomEvent/state_DoubleTime");

  // Counting starts once it has slid in: half a second of game time, a quarter of real time.
  struct Checkpoint {
    double after;  // real seconds after the reward
    const char* shown;
    float timeScale;
  };
  // The countdown runs in real seconds from 0.25 s after the reward and drops fractions. At 20.5 s
  // it has 80 - 20.25 = 59.75 s left and shows 00:59; at 79.9 s it has 0.35 s left and shows
  // 00:00. Double time counts from the reward itself, so it ends 0.25 s before the badge.
  const Checkpoint checkpoints[] = {
      {0.2, "01:20", 2.0f},   // sliding in
      {0.5, "01:19", 2.0f},   // in and counting
      {20.5, "00:59", 2.0f},  // 80 - 20.25 s
      {79.9, "00:00", 2.0f},  // the last second still shows 00
      {80.1, "00:00", 1.0f},  // double time is over a moment before the badge
  };
  for (const Checkpoint& c : checkpoints) {
    // Stepping to a time measured from the reward, rather than by a fixed amount, keeps frame
    // rounding from adding up over the checkpoints.
    t.Step(rewarded + c.after - RealNow(t));
    EXPECT_EQ(Countdown(t), c.shown) << c.after << " s after the reward";
    EXPECT_EQ(t.world.GetTime().timeScale, c.timeScale) << c.after << " s after the reward";
    if (c.after == 0.5) EXPECT_FLOAT_EQ(content.AnchoredPosition().x, 0.0f) << "slid in";
  }
  ASSERT_TRUE(t.StepUntil([&] { return shop.scene.Node(Badges).ChildCount() == 0; }, 1.0))
      << "it slides out and is gone";
  // The slide in takes 0.25 real seconds because the game runs at double speed. The slide out
  // happens after double time, so it takes the whole SlideSeconds in real time, plus one frame.
  EXPECT_NEAR(RealNow(t) - rewarded, 0.25 + 80.0 + game::EventState::SlideSeconds + 1.0 / 60.0,
              Frames2);
}

// Two things change the time scale here: ads set it to 0, and double time sets it to 2. The test
// opens one interstitial in the middle of double time and another across its end, and checks which
// speed comes back each time.
TEST(RandomEventsTest, AdsDuringDoubleTimePauseTheGameAndTheEndOfDoubleTimeKeepsThePause) {
  platform::Resources resources(platform::FindAssetRoot());  // outlives the world
  test::AdsScene s;
  ASSERT_TRUE(s.errors.empty()) << s.Errors();
  s.t.world.Provide<platform::Resources>(resources);  // the bonus object's template
  game::LocalData::SetGameInit();                     // the first area was bought in an earlier run
  ASSERT_TRUE(s.Until([] { return test::WaitingBonus() != nullptr; }, 61.0));
  TakeBonus(s.t);
  s.Press(AdBtn);
  ASSERT_TRUE(s.Until([&] { return s.TimeScale() == 0.0f; }, 1.0)) << "the rewarded ad plays";
  ASSERT_TRUE(s.Until([&] { return s.Shown(test::AdsScene::Close); }, 4.0));
  s.Press(test::AdsScene::Close);
  ASSERT_TRUE(s.Until([&] { return s.TimeScale() == 2.0f; }, 0.2)) << "watched: double time";
  const double rewarded = RealNow(s.t);
  s.t.Step(1.0);  // the badge has slid in and counts

  // Fifteen deliveries are enough to bring up an interstitial in this scene.
  for (int i = 0; i < 15; ++i) s.Deliver();
  ASSERT_TRUE(s.Until([&] { return s.TimeScale() == 0.0f; }, 1.0)) << "an interstitial pauses";
  // The 2 s step crosses at least one whole second, so a countdown that is running must show a
  // different text afterwards.
  const std::string before = Countdown(s.t);
  s.t.Step(2.0);
  EXPECT_NE(Countdown(s.t), before) << "the badge counts on through the ad";
  ASSERT_TRUE(s.Until([&] { return s.Shown(test::AdsScene::Close); }, 2.0));
  s.Press(test::AdsScene::Close);
  EXPECT_TRUE(s.Until([&] { return s.TimeScale() == 2.0f; }, 0.2)) << "back to double speed";

  // An interstitial still open when the 80 s are up.
  s.t.Step(rewarded + 77.0 - RealNow(s.t));
  for (int i = 0; i < 15; ++i) s.Deliver();
  ASSERT_TRUE(s.Until([&] { return s.TimeScale() == 0.0f; }, 1.0));
  s.t.Step(rewarded + 80.5 - RealNow(s.t));
  EXPECT_EQ(s.TimeScale(), 0.0f) << "the shop stays paused under the ad";
  // This value is the speed to go back to after the ad. The end of double time lowers it to 1
  // while the actual time scale stays 0, and closing the ad then applies it.
  EXPECT_EQ(game::LocalData::curGameTimeScale, 1.0f);
  ASSERT_TRUE(s.Until([&] { return s.Shown(test::AdsScene::Close); }, 2.0));
  s.Press(test::AdsScene::Close);
  EXPECT_TRUE(s.Until([&] { return s.TimeScale() == 1.0f; }, 0.2)) << "closing it: normal speed";
}

}  // namespace
