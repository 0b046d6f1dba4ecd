/*
 * Plays a seven-day reward calendar through a series of game starts on chosen dates and compares
 * what the page shows with what the save holds. The fixture starts the game on day 1, and a test
 * moves to another day by calling Start again with a new time, which keeps the save. The helpers
 * first wait for the page to finish opening and then tap a card, so they need a page that is
 * already open or opening. Coin checks are differences from a balance read earlier in the same
 * test. The later tests cover a new cycle, a clock that was set back and a stored record that
 * cannot be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/JsonRecord.h"
#include "platform/ui/Image.h"
#include "presentation/MenuManager.h"
#include "progression/CalendarGame.h"
#include "progression/SignInManager.h"

namespace {

using game::SignInType;
using platform::UtcDateTime;

constexpr UtcDateTime FirstDay{2026, 3, 14, 9, 30, 0};
// Indexed by day - 1, so day 1 pays 50 and day 7 pays 1000.
constexpr int Rewards[] = {50, 100, 150, 200, 300, 400, 1000};

UtcDateTime Day(int day) {  // day 1 is the cycle's first
  // Going through seconds lets the calendar carry over month and year ends, and accepts days
  // outside the cycle. Day(3) adds 2 * 86400 = 172800 s and keeps the time of day; Day(0) is the
  // day before the first, and Day(-365) lies 366 days before it.
  return platform::FromUnixSeconds(platform::ToUnixSeconds(FirstDay) + (day - 1) * 24 * 60 * 60);
}

// The seven-day sign-in of the real level, started and restarted on a SQLite save on the days
// the tests set, and played with taps.
class SignInTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so the tests can rely on a game that
  // is running on day 1.
  void SetUp() override { ASSERT_TRUE(game.Start(FirstDay)); }

  [[nodiscard]] bool PageOpen() const { return game.Shown(game.At("Canvas/SignInPage")); }
  [[nodiscard]] bool EntryShown() const { return game.Shown(game.At("Canvas/Hud/SignIn")); }
  // Taps today's card once the page has popped open.
  void SignToday(int day) {
    // The card is tapped only after the opening animation. The helper does not check that the
    // claim succeeded, because one test uses it for a claim that is refused.
    game.T().Step(game::MenuManager::DetailSeconds);
    game.Tap(game.Card(day, "SignIn"));
  }
  // The same wait as in SignToday, but the tap goes to the ad button that a missed day's card
  // shows. In this setup the reward is there right after the tap.
  void MakeUp(int day) {
    game.T().Step(game::MenuManager::DetailSeconds);
    game.Tap(game.Card(day, "Reissue/AdBtn"));
  }
  // The page closes half a second after a claim, then shrinks away.
  void WaitForTheClose() {
    game.T().Step(game::SignInManager::CloseDelaySeconds + game::MenuManager::DetailSeconds);
  }
  // Read from the save, not from the running manager, so it shows what a restart would find. Index
  // 0 is day 1.
  [[nodiscard]] std::vector<SignInType> Stored() {
    return game.StoredSignIn().sevenDaySignInStatus;
  }
  [[nodiscard]] std::string Picture(int day) const {
    return game.Card(day).GetComponent<platform::Image>()->sprite;
  }

  // Each test has its own instance. Within a test the same one is restarted, and that is how the
  // save carries over from day to day.
  test::CalendarGame game;
};

TEST_F(SignInTest, AFirstStartOpensThePageAndDayOnePaysFiftyThroughTheCoinBurst) {
  // The record is already written by the start itself, before any tap: both dates are today's and
  // all seven days are unsigned.
  const game::SignInContent stored = game.StoredSignIn();
  EXPECT_EQ(stored.firstSignInTime, "20260314");
  EXPECT_EQ(stored.signInTime, "20260314");
  EXPECT_EQ(stored.sevenDaySignInStatus, std::vector<SignInType>(7, SignInType::Unsigned));
  EXPECT_TRUE(PageOpen()) << "today is not signed";
  EXPECT_TRUE(game.Shown(game.Card(1, "Light"))) << "today is highlighted";
  EXPECT_EQ(Picture(1), "Icon/Ui/SignInDay");
  for (int day = 1; day <= 7; ++day) {
    EXPECT_EQ(game.TextOf(game.Card(day, "Reward/Text")), std::to_string(Rewards[day - 1]));
    EXPECT_EQ(game.TextOf(game.Card(day, "Day")), "Day " + std::to_string(day));
    EXPECT_FALSE(game.Shown(game.Card(day, "Done"))) << "day " << day;
    EXPECT_FALSE(game.Shown(game.Card(day, "Reissue"))) << "day " << day;
  }
  EXPECT_FALSE(game.Shown(game.Card(2, "Light")));

  const int coins = game.StoredCoins();
  SignToday(1);
  EXPECT_EQ(game.StoredCoins(), coins + 50) << "stored at once";
  EXPECT_FALSE(EntryShown()) << "the entry hides when pressed";
  EXPECT_TRUE(game.Shown(game.Card(1, "Done")));
  EXPECT_FALSE(game.Shown(game.Card(1, "Light")));
  EXPECT_EQ(Stored()[0], SignInType::Signed);
  // The claim is stored before the coins fly, so for a moment the save is ahead of the wallet
  // text. Quitting during the animation would not lose the reward.
  EXPECT_EQ(game.TextOf(game.At("Canvas/Hud/Wallet/Text")), "$0") << "until a coin lands";
  game.T().Step(1.0);
  EXPECT_EQ(game.TextOf(game.At("Canvas/Hud/Wallet/Text")), "$50");
  EXPECT_FALSE(PageOpen()) << "closed after the claim";

  // The same calendar day, over twelve hours later: what counts is the date, not the time since
  // the claim.
  ASSERT_TRUE(game.Start({2026, 3, 14, 22, 0, 0}));
  EXPECT_FALSE(PageOpen()) << "signed today";
  EXPECT_FALSE(EntryShown());
  EXPECT_TRUE(game.Marked(game.Card(1, "Done")));
  EXPECT_EQ(game.StoredCoins(), coins + 50);
}

TEST_F(SignInTest, OnDayThreeTheMissedDayTwoIsMadeUpByAdAndTodayStaysToSign) {
  SignToday(1);
  ASSERT_TRUE(game.Start(Day(3)));
  EXPECT_TRUE(PageOpen());
  EXPECT_TRUE(game.Shown(game.Card(2, "Reissue"))) << "missed";
  EXPECT_TRUE(game.Shown(game.Card(3, "Light"))) << "today";
  EXPECT_TRUE(game.Shown(game.Card(1, "Done")));
  EXPECT_FALSE(game.Shown(game.Card(4, "Reissue"))) << "still to come";

  const int coins = game.StoredCoins();
  MakeUp(2);
  EXPECT_EQ(game.StoredCoins(), coins + 100);
  EXPECT_TRUE(game.Shown(game.Card(2, "Done")));
  EXPECT_FALSE(game.Shown(game.Card(2, "Reissue")));
  // The make-up changes index 1 and leaves index 2, today, unsigned, although signInTime already
  // holds today's date. That date alone therefore does not tell whether today was claimed.
  const game::SignInContent stored = game.StoredSignIn();
  EXPECT_EQ(stored.signInTime, "20260316") << "a make-up counts as today's visit";
  EXPECT_EQ(stored.sevenDaySignInStatus,
            (std::vector<SignInType>{SignInType::Signed, SignInType::Signed, SignInType::Unsigned,
                                     SignInType::Unsigned, SignInType::Unsigned,
                                     SignInType::Unsigned, SignInType::Unsigned}));
  WaitForTheClose();
  EXPECT_FALSE(PageOpen());
  EXPECT_TRUE(EntryShown()) << "today is still to sign";

  ASSERT_TRUE(game.Start({2026, 3, 16, 21, 0, 0}));
  EXPECT_TRUE(PageOpen()) << "today unsigned opens the page again";
  SignToday(3);
  // 100 for the made-up day 2 and 150 for day 3, so making up a day does not use up today's claim.
  EXPECT_EQ(game.StoredCoins(), coins + 100 + 150);
}

TEST_F(SignInTest, DaySevenPaysOnlyOnceEveryEarlierDayIsSigned) {
  // Leaves days 1, 2, 3, 5 and 6 signed, with day 4 as the single gap that blocks day 7.
  for (int day = 1; day <= 6; ++day) {
    if (day == 4) continue;  // missed
    ASSERT_TRUE(game.Start(Day(day)));
    SignToday(day);
  }
  ASSERT_TRUE(game.Start(Day(7)));
  EXPECT_TRUE(game.Shown(game.Card(7, "Tip"))) << "day 4 is missing";
  EXPECT_EQ(Picture(7), "Icon/Ui/SignInDay7");
  const int coins = game.StoredCoins();
  SignToday(7);
  EXPECT_EQ(game.StoredCoins(), coins) << "refused";
  EXPECT_FALSE(EntryShown()) << "pressed";
  // Waits as long as a successful claim would need to close the page, so finding it still open
  // shows that the refusal started no closing.
  WaitForTheClose();
  EXPECT_TRUE(PageOpen()) << "a refusal leaves the page open to make up the day";

  MakeUp(4);
  EXPECT_EQ(game.StoredCoins(), coins + 200);
  EXPECT_FALSE(game.Shown(game.Card(7, "Tip")));
  WaitForTheClose();
  ASSERT_TRUE(EntryShown()) << "the make-up closed the page: today's entry is back to reach it";
  // The make-up has closed the page, so it must be opened again from the HUD entry before
  // SignToday can reach the card.
  game.Tap(game.At("Canvas/Hud/SignIn/Btn"));
  SignToday(7);
  EXPECT_EQ(game.StoredCoins(), coins + 200 + 1000);
  EXPECT_EQ(Stored(), std::vector<SignInType>(7, SignInType::Signed));
  EXPECT_FALSE(EntryShown());
}

TEST_F(SignInTest, SevenDaysAfterTheFirstANewCycleBeginsAndTheOldMissedDaysAreGone) {
  SignToday(1);
  ASSERT_TRUE(game.Start(Day(3)));
  SignToday(3);
  // Day 8 is seven days after the first, the earliest date outside the old cycle. It becomes day 1
  // of a new one, and the gaps at days 2 and 4 to 7 can no longer be made up.
  ASSERT_TRUE(game.Start(Day(8)));
  const game::SignInContent stored = game.StoredSignIn();
  EXPECT_EQ(stored.firstSignInTime, "20260321");
  EXPECT_EQ(stored.sevenDaySignInStatus, std::vector<SignInType>(7, SignInType::Unsigned));
  EXPECT_TRUE(PageOpen());
  EXPECT_TRUE(game.Shown(game.Card(1, "Light")));
  for (int day = 1; day <= 7; ++day) {
    EXPECT_FALSE(game.Shown(game.Card(day, "Reissue"))) << "day " << day;
    EXPECT_FALSE(game.Shown(game.Card(day, "Done"))) << "day " << day;
  }
  const int coins = game.StoredCoins();
  SignToday(1);
  EXPECT_EQ(game.StoredCoins(), coins + 50) << "day 1 of the new cycle";
}

TEST_F(SignInTest, AClockSetBackNeverPaysADayTwiceNorLosesOne) {
  for (int day = 1; day <= 3; ++day) {
    ASSERT_TRUE(game.Start(Day(day)));
    SignToday(day);
  }
  // The raw stored text is kept, so the comparison below notices a change to any part of the
  // record, the dates included.
  const std::string cycle = game.Store().GetString("SignInTime");
  const int coins = game.StoredCoins();
  struct Case {
    const char* what;
    UtcDateTime now;
  };
  // Two dates inside the cycle that are already signed, and two before it began. The late time on
  // day 1 checks that the hour makes no difference.
  const Case cases[] = {
      {"back onto signed day 2", Day(2)},
      {"back onto signed day 1, late", {2026, 3, 14, 23, 59, 59}},
      {"back before the cycle began", Day(0)},
      {"a year back", Day(-365)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(game.Start(c.now)) << c.what;
    EXPECT_FALSE(PageOpen()) << c.what << ": nothing to sign";
    EXPECT_FALSE(EntryShown()) << c.what;
    // The page is closed here, so the marks are read with Marked, as in the first test, and not
    // with Shown.
    for (int day = 1; day <= 3; ++day)
      EXPECT_TRUE(game.Marked(game.Card(day, "Done"))) << c.what << ": day " << day << " kept";
    // Calls the manager directly, since a closed page offers no card to tap. The claim itself has
    // to refuse to pay, not just the page.
    game::SignInManager::Instance()->ReceiveReward(0);  // as a stale ad reward would
    EXPECT_EQ(game.StoredCoins(), coins) << c.what;
    EXPECT_EQ(game.Store().GetString("SignInTime"), cycle) << c.what << ": the cycle unchanged";
  }
  ASSERT_TRUE(game.Start(Day(4)));
  EXPECT_TRUE(PageOpen()) << "the real day again";
  SignToday(4);
  EXPECT_EQ(game.StoredCoins(), coins + 200);
  EXPECT_EQ(Stored()[3], SignInType::Signed);
}

TEST_F(SignInTest, ABrokenStoredCycleStartsAFreshOneReportedOnceAndNothingElseIsLost) {
  // In order: JSON that is cut off, an array in place of the record, a first date in another
  // format, two day states where seven are needed, a state of 5 that is not accepted, and a text
  // in place of the list.
  const char* cases[] = {
      "{\"signInTime\":\"2026",
      "[1,2,3]",
      "{\"signInTime\":\"20260314\",\"firstSignInTime\":\"14.03.2026\",\"sevenDaySignInStatus\":[0,"
      "0,0,0,0,0,0]}",
      "{\"signInTime\":\"20260314\",\"firstSignInTime\":\"20260314\",\"sevenDaySignInStatus\":[1,1]"
      "}",
      "{\"signInTime\":\"20260314\",\"firstSignInTime\":\"20260314\",\"sevenDaySignInStatus\":[1,5,"
      "0,0,0,0,0]}",
      "{\"signInTime\":\"20260314\",\"firstSignInTime\":\"20260314\",\"sevenDaySignInStatus\":"
      "\"all\"}",
  };
  SignToday(1);
  // The hour rises from 10 to 15 over the six cases, so each start is later than the one before
  // but stays on the same date.
  int hour = 10;
  for (const char* text : cases) {
    // The game is stopped before the save is edited, so the next Start is what reads the broken
    // text.
    game.Stop();
    game.Store().SetString("SignInTime", text);
    // The coins and the mission data stand for the rest of the save, which must come through the
    // repair unchanged.
    game.Store().SetInt("Coin", 777);
    const std::string missions = game.Store().GetString("MissionData");
    // Emptied before the start, so that exactly one entry afterwards means this start reported the
    // broken record once. The ASSERT on the size also guards the access to the first entry.
    game.problems.clear();
    ASSERT_TRUE(game.Start({2026, 3, 14, hour++, 0, 0})) << text;
    ASSERT_EQ(game.problems.size(), 1u) << text;
    EXPECT_NE(game.problems[0].find("SignInTime"), std::string::npos) << game.problems[0];
    const game::SignInContent stored = game.StoredSignIn();
    EXPECT_EQ(stored.firstSignInTime, "20260314") << text << ": a cycle from today";
    EXPECT_EQ(stored.sevenDaySignInStatus, std::vector<SignInType>(7, SignInType::Unsigned))
        << text << ": day 1, signed before, could not be read";
    EXPECT_TRUE(PageOpen()) << text;
    EXPECT_EQ(game.StoredCoins(), 777) << text;
    EXPECT_EQ(game.Store().GetString("MissionData"), missions) << text;
  }
}

}  // namespace
