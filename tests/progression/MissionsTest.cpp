/*
 * Plays the daily missions through whole days by setting the clock, restarting the level and
 * tapping the page. Most checks start from a known day written into the save, because a drawn day
 * is random. The day lives in two records, the time it was drawn under SignIn and its missions
 * under MissionData. Tests read both back to tell a day that was kept from one drawn anew, and
 * compare the page's rows with them by index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/LocalData.h"
#include "platform/storage/JsonRecord.h"
#include "presentation/LanguageManager.h"
#include "presentation/MenuManager.h"
#include "progression/CalendarGame.h"
#include "progression/MissionManager.h"

namespace platform {
// Lets GoogleTest print a time as text in a failure message. It is found by the argument's
// namespace, so it has to stand in `platform`.
void PrintTo(const UtcDateTime& t, std::ostream* out) { *out << FormatDateTime(t); }
}  // namespace platform

namespace {

using game::MissionInfo;
using game::MissionManager;
using game::MissionType;
using platform::UtcDateTime;

constexpr UtcDateTime Afternoon{2026, 3, 14, 16, 54, 51};  // 7:05:09 before midnight
constexpr std::int64_t Day = 24 * 60 * 60;

// Goes through seconds since the epoch, so month and year ends carry over by themselves, and a
// negative count goes back: -1 turns 14 March into 13 March at the same time of day.
UtcDateTime DaysLater(UtcDateTime t, int days) {
  return platform::FromUnixSeconds(platform::ToUnixSeconds(t) + days * Day);
}

// Looked up on each call because a restart replaces the level and its manager; a reference kept
// across Begin would point into the old one.
MissionManager& Missions() {
  EXPECT_NE(MissionManager::Instance(), nullptr);
  return *MissionManager::Instance();
}

// The daily missions of the real level, started and restarted on a SQLite save at the times the
// tests set, as a player's device would.
class MissionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Begin(Afternoon)); }

  // A start (or restart) at `now`, the sign-in page out of the way.
  bool Begin(UtcDateTime now) {
    if (!game.Start(now)) return false;
    game.CloseSignInPage();
    return true;
  }

  // A save from earlier on `drawnAt`'s day holding these templates of the level, with this
  // progress: what the game stored when it drew them. The game is stopped to write it.
  void SaveDay(UtcDateTime drawnAt, const std::vector<MissionInfo>& missions) {
    // With the level stopped, Store() hands out the save between runs, and the next Begin opens
    // the folder afresh and reads what is written here.
    game.Stop();
    game::MissionContent day{missions};
    game.Store().SetString("SignIn", platform::FormatDateTime(drawnAt));
    game.Store().SetString("MissionData", platform::ToJson(day));
  }
  // The level's first template of `type`.
  [[nodiscard]] static MissionInfo Template(MissionType type, int target = 0) {
    // Reads the templates of the running level, so it has to be called before SaveDay stops the
    // game. A target of 0 accepts any target; otherwise doneNum must match, since a type can have
    // several templates.
    const auto& all = Missions().missionInfos;
    const auto found = std::find_if(all.begin(), all.end(), [&](const MissionInfo& m) {
      return m.type == type && (target == 0 || m.doneNum == target);
    });
    EXPECT_NE(found, all.end()) << "the level has a mission of type " << static_cast<int>(type);
    // On a miss the expectation has already failed, and an empty mission is returned so that end()
    // is not dereferenced.
    return found != all.end() ? *found : MissionInfo{};
  }
  // A day of Money 200, Serve 10, Unlock 2 and the closing mission, saved and started on.
  void StartOnKnownDay(UtcDateTime now) {
    const std::vector<MissionInfo> day = {
        Template(MissionType::Money, 200), Template(MissionType::Serve, 10),
        Template(MissionType::Unlock, 2), Template(MissionType::Last)};
    // Only the date is stored, which makes the time midnight. A day the game draws carries the
    // time of the draw, so later checks can read "2026031400:00:00" as kept and any other time of
    // that date as drawn again.
    SaveDay(now.Date(), day);
    ASSERT_TRUE(Begin(now));
  }
  void OpenPage() {
    game.Tap(game.At("Canvas/Hud/Mission/Btn"));
    game.T().Step(game::MenuManager::DetailSeconds);
  }
  [[nodiscard]] std::string Progress(int row) const {
    return game.TextOf(game.Row(row, "Progress"));
  }
  [[nodiscard]] bool EntryShown() const { return game.Shown(game.At("Canvas/Hud/Mission")); }

  test::CalendarGame game;
};

TEST_F(MissionsTest, AFirstStartDrawsThreeOfThePoolAndTheClosingMissionAndStoresTheDay) {
  EXPECT_EQ(game.Store().GetString("SignIn"), "2026031416:54:51");
  const auto stored = game.StoredMissions().todayMissions;
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[3].type, MissionType::Last) << "the closing mission comes last";
  // A set drops duplicates, so three names in it mean that no template was drawn twice.
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(stored[i].type, MissionType::Last) << "row " << i << " comes from the pool";
    names.insert(stored[i].name);
  }
  EXPECT_EQ(names.size(), 3u) << "three different templates";
  EXPECT_TRUE(EntryShown());

  OpenPage();
  ASSERT_TRUE(game.Shown(game.At("Canvas/MissionPage")));
  ASSERT_EQ(game.At("Canvas/MissionPage/Content/List").ChildCount(), 4u);
  for (int i = 0; i < 4; ++i) {
    const MissionInfo& m = stored[i];
    const std::string title = game.TextOf(game.Row(i, "Title"));
    // The target has been put into the title, and no placeholder is left over.
    EXPECT_NE(title.find(std::to_string(m.doneNum)), std::string::npos) << title;
    EXPECT_EQ(title.find("{0}"), std::string::npos) << title;
    EXPECT_EQ(game.TextOf(game.Row(i, "Reward/Text")), std::to_string(m.reward.rewardNum));
    EXPECT_EQ(Progress(i), "0/" + std::to_string(m.doneNum));
    EXPECT_FALSE(game.Shown(game.Row(i, "Done"))) << "row " << i;
    EXPECT_FALSE(game.Shown(game.Row(i, "Receive"))) << "row " << i;
    const bool last = m.type == MissionType::Last;
    EXPECT_EQ(game.Shown(game.Row(i, "Undone")), last) << "row " << i;
    EXPECT_EQ(game.Shown(game.Row(i, "AdBtn")), !last) << "the closing mission has no ad claim";
  }
  EXPECT_EQ(game.TextOf(game.Row(3, "Title")), "Claim 3 other missions");
  // Stepping the world does not move the test's clock. The second lets the label refresh, and the
  // time left is still the full 7:05:09.
  game.T().Step(1.0);
  EXPECT_EQ(game.TextOf(game.At("Canvas/MissionPage/Content/Countdown")), "Resets in 7:05:09");
}

TEST_F(MissionsTest, TheCountdownTicksInThePlayersLanguage) {
  auto* languages = game::LanguageManager::Instance();
  ASSERT_NE(languages, nullptr) << "the level has its language manager";
  OpenPage();
  const platform::Node& countdown = game.At("Canvas/MissionPage/Content/Countdown");
  const std::pair<game::LanguageItem, const char*> ticks[] = {
      {game::LanguageItem::English, "Resets in 7:05:09"},
      {game::LanguageItem::Chinese, "7:05:08后刷新"},
      {game::LanguageItem::ChineseTw, "7:05:07後刷新"},
      {game::LanguageItem::English, "Resets in 7:05:06"},
  };
  // The clock moves on by one second only after each check, so the four ticks read 09, 08, 07 and
  // 06, each in the language set just before.
  for (const auto& [language, shown] : ticks) {
    languages->SetLanguage(language);
    game.T().Step(1.0);
    EXPECT_EQ(game.TextOf(countdown), shown)
        << "a tick after a switch to " << static_cast<int>(language);
    game.clock.Advance(1);
  }
}

TEST_F(MissionsTest, ProgressFollowsPlayAndComesBackOnARestartTheSameDay) {
  StartOnKnownDay(Afternoon);
  // Brings the wallet to exactly 50 whatever it held, so that paying for the pad empties it and
  // the wait for 0 below can end.
  game::LocalData::HandleCoin(50 - game::LocalData::coin);
  ASSERT_TRUE(game.Shop().WalkOnto(game.Shop().Pad("Level/Shop1/Areas/A1")));
  ASSERT_TRUE(game.T().StepUntil([] { return game::LocalData::coin == 0; }, 10.0));
  game.T().Step(1.0);  // the pad pops in once paid
  for (int i = 0; i < 3; ++i) Missions().HandleMissionData(MissionType::Serve, 1);  // as the tray
  Missions().HandleMissionData(MissionType::Money, 250);  // a pickup over the target
  EXPECT_TRUE(game.Shown(game.At("Canvas/Hud/Mission/Tip"))) << "a reward waits";

  OpenPage();
  EXPECT_FALSE(game.Shown(game.At("Canvas/Hud/Mission/Tip"))) << "seen on the page";
  EXPECT_EQ(Progress(0), "200/200") << "the shown count stops at the target";
  EXPECT_EQ(game.StoredMissions().todayMissions[0].curNum, 250) << "the stored one does not";
  EXPECT_TRUE(game.Shown(game.Row(0, "Receive")));
  EXPECT_FALSE(game.Shown(game.Row(0, "AdBtn")));
  EXPECT_EQ(Progress(1), "3/10");
  EXPECT_EQ(Progress(2), "1/2") << "the shop counts the pad it unlocked";

  // Taken right before the claim, so the difference is the mission's reward alone.
  const int coins = game.StoredCoins();
  game.Tap(game.Row(0, "Receive"));
  EXPECT_EQ(game.StoredCoins(), coins + 100) << "the burst stores the reward at once";
  EXPECT_TRUE(game.Shown(game.Row(0, "Done")));
  EXPECT_FALSE(game.Shown(game.Row(0, "Receive")));
  EXPECT_EQ(Progress(3), "1/3") << "the closing mission counts the claim";

  // One second before midnight is still the same UTC date, the latest moment at which the day has
  // to be kept.
  ASSERT_TRUE(Begin({2026, 3, 14, 23, 59, 59}));
  EXPECT_EQ(game.Store().GetString("SignIn"), "2026031400:00:00") << "not drawn again";
  OpenPage();
  const std::vector<std::string> shown = {Progress(0), Progress(1), Progress(2), Progress(3)};
  EXPECT_EQ(shown, (std::vector<std::string>{"200/200", "3/10", "1/2", "1/3"}));
  EXPECT_TRUE(game.Shown(game.Row(0, "Done"))) << "claimed before the restart";
  EXPECT_FALSE(game.Shown(game.Row(0, "Receive")));
  EXPECT_EQ(game.StoredCoins(), coins + 100);
}

// The rewards of the known day are 100, 80, 150 and 300, 630 in all. Each claim raises the closing
// mission by one whether it was made by button or by ad, and claiming the closing mission itself
// leaves its count at 3.
TEST_F(MissionsTest, TheClosingMissionCountsTheOtherClaimsAndAllFourHideTheEntry) {
  StartOnKnownDay(Afternoon);
  Missions().HandleMissionData(MissionType::Money, 200);
  Missions().HandleMissionData(MissionType::Unlock, 2);
  OpenPage();
  const int coins = game.StoredCoins();
  // Serve is claimed by ad (the fallback grants it at once), the others by their button.
  game.Tap(game.Row(0, "Receive"));
  EXPECT_EQ(Progress(3), "1/3");
  game.Tap(game.Row(1, "AdBtn"));
  // An ad claim marks the mission done without touching its stored progress. The page shows 10/10
  // once it is opened again, although the stored count was left at 0.
  EXPECT_EQ(game.StoredMissions().todayMissions[1].curNum, 0) << "its count stays";
  EXPECT_TRUE(game.Shown(game.Row(1, "Done")));
  EXPECT_FALSE(game.Shown(game.Row(1, "AdBtn")));
  EXPECT_EQ(Progress(3), "2/3");
  EXPECT_FALSE(game.Shown(game.Row(3, "Receive"))) << "two of three";
  game.Tap(game.Row(2, "Receive"));
  EXPECT_EQ(Progress(3), "3/3");
  EXPECT_TRUE(game.Shown(game.Row(3, "Receive"))) << "the third claim completes it";
  EXPECT_FALSE(game.Shown(game.Row(3, "Undone")));
  EXPECT_EQ(game.StoredCoins(), coins + 100 + 80 + 150);

  game.Tap(game.At("Canvas/MissionPage/Content/CloseBtn"));
  game.T().Step(game::MenuManager::DetailSeconds);
  OpenPage();
  EXPECT_EQ(Progress(1), "10/10") << "opened again, the ad claim shows as done";
  game.Tap(game.Row(3, "Receive"));
  EXPECT_EQ(game.StoredMissions().todayMissions[3].curNum, 3) << "it does not count itself";
  EXPECT_EQ(game.StoredCoins(), coins + 100 + 80 + 150 + 300);
  EXPECT_FALSE(EntryShown()) << "all four claimed";
  // Index 1 is the Serve row, already claimed by ad above. The total of 630 must not change.
  Missions().ReceiveReward(1);  // a late ad reward for a claimed row
  EXPECT_EQ(game.StoredCoins(), coins + 630) << "nothing is paid twice";

  ASSERT_TRUE(Begin({2026, 3, 14, 20, 0, 0}));
  EXPECT_FALSE(EntryShown()) << "still all claimed the same day";
  ASSERT_TRUE(Begin({2026, 3, 15, 0, 0, 1}));
  EXPECT_TRUE(EntryShown()) << "a new day, new missions";
}

TEST_F(MissionsTest, ANewUtcDateDrawsANewDayAtStartAndAtMidnight) {
  StartOnKnownDay(Afternoon);
  // Progress and a claim on the old day, so that a day merely carried over would fail the checks
  // for zero counts and unclaimed missions.
  Missions().HandleMissionData(MissionType::Serve, 5);
  OpenPage();
  game.Tap(game.Row(1, "AdBtn"));

  const UtcDateTime lateEvening{2026, 3, 14, 23, 59, 57};
  ASSERT_TRUE(Begin(DaysLater(lateEvening, 1)));  // the next UTC date, late in its day
  EXPECT_EQ(game.Store().GetString("SignIn"), "2026031523:59:57");
  for (const MissionInfo& m : game.StoredMissions().todayMissions) {
    EXPECT_EQ(m.curNum, 0) << m.name << " starts afresh";
    EXPECT_FALSE(m.isDone) << m.name;
  }
  // The countdown runs in real time: a game paused by an ad still sees the day end.
  game.T().world.GetTime().timeScale = 0.0f;
  OpenPage();
  game.T().Step(1.0);
  EXPECT_EQ(game.TextOf(game.At("Canvas/MissionPage/Content/Countdown")), "Resets in 0:00:03");
  // Gives the day some progress if it drew a Money mission; after midnight every row has to start
  // at 0 again.
  Missions().HandleMissionData(MissionType::Money, 7);
  // From 23:59:57 this lands exactly on midnight, which already belongs to the new date.
  game.clock.Advance(3);
  game.T().Step(1.0);
  EXPECT_EQ(game.Store().GetString("SignIn"), "2026031600:00:00") << "drawn at midnight";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Progress(i).substr(0, 2), "0/") << "row " << i << " shows the new day";
    EXPECT_FALSE(game.Shown(game.Row(i, "Done"))) << "row " << i;
  }
  // One second into the new day leaves 23:59:59, so the countdown has taken the next midnight as
  // its goal.
  game.clock.Advance(1);
  game.T().Step(1.0);
  EXPECT_EQ(game.TextOf(game.At("Canvas/MissionPage/Content/Countdown")), "Resets in 23:59:59")
      << "the countdown goes on towards the next midnight";
}

TEST_F(MissionsTest, AReportOfATypeTheDayLacksChangesNothingButStoresTheDayAgain) {
  StartOnKnownDay(Afternoon);
  Missions().HandleMissionData(MissionType::Serve, 2);
  const std::string before = game.Store().GetString("MissionData");
  // The same day written another way: the report must write it again.
  game.Store().SetString("MissionData", platform::ToJsonValue(game.StoredMissions()).dump(2));
  // The known day has no RandomEvent mission. Equal text afterwards proves a write, because the
  // indented form stored just above differs from the compact one the game writes.
  Missions().HandleMissionData(MissionType::RandomEvent, 1);
  EXPECT_EQ(game.Store().GetString("MissionData"), before);
  EXPECT_FALSE(game.Shown(game.At("Canvas/Hud/Mission/Tip")));
}

TEST_F(MissionsTest, AClockSetBackKeepsTheDayItsProgressAndItsClaims) {
  StartOnKnownDay(Afternoon);
  Missions().HandleMissionData(MissionType::Money, 300);
  OpenPage();
  game.Tap(game.Row(0, "Receive"));
  game.Tap(game.Row(1, "AdBtn"));
  // The whole record is kept as text, so any change to progress or claims shows up in one
  // comparison.
  const std::string day = game.Store().GetString("MissionData");
  const int coins = game.StoredCoins();

  struct Case {
    const char* what;
    UtcDateTime now;
  };
  const Case back[] = {
      {"a day back", DaysLater(Afternoon, -1)},
      {"a year back", DaysLater(Afternoon, -365)},
      {"back on the day again", {2026, 3, 14, 8, 0, 0}},
  };
  // The cases run one after another on the same save, so each restart also has to leave the day
  // intact for the next one.
  for (const Case& c : back) {
    ASSERT_TRUE(Begin(c.now)) << c.what;
    EXPECT_EQ(game.Store().GetString("SignIn"), "2026031400:00:00") << c.what;
    EXPECT_EQ(game.Store().GetString("MissionData"), day) << c.what << ": nothing lost";
    OpenPage();
    EXPECT_TRUE(game.Shown(game.Row(0, "Done"))) << c.what;
    EXPECT_FALSE(game.Shown(game.Row(0, "Receive"))) << c.what << ": nothing to claim again";
    EXPECT_FALSE(game.Shown(game.Row(1, "AdBtn"))) << c.what;
    EXPECT_EQ(game.StoredCoins(), coins) << c.what;
  }
  ASSERT_TRUE(Begin(DaysLater(Afternoon, -1)));
  game.T().Step(1.0);
  // From 13 March 16:54:51 to the end of the kept 14 March is one full day plus 7:05:09, hence 31
  // hours.
  EXPECT_EQ(game.TextOf(game.At("Canvas/MissionPage/Content/Countdown")), "Resets in 31:05:09")
      << "the kept day lasts until its own midnight";
  ASSERT_TRUE(Begin(DaysLater(Afternoon, 1)));
  EXPECT_NE(game.Store().GetString("MissionData"), day) << "only a later day draws anew";
}

// Each case spoils one of the two records and restarts on the same date at 18:00. A readable day
// would have been kept, so the stored time of 18:00:00 shows a new draw. An unreadable draw time
// is enough for that, even with the missions intact.
TEST_F(MissionsTest, ABrokenStoredDayIsDrawnAgainReportedOnceAndNothingElseIsLost) {
  struct Case {
    const char* what;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"not JSON", "MissionData", "{\"todayMissions\":["},
      {"the list is not a list", "MissionData", "{\"todayMissions\":7}"},
      {"an empty day", "MissionData", "{\"todayMissions\":[]}"},
      {"a type no mission has", "MissionData",
       "{\"todayMissions\":[{\"type\":9,\"doneNum\":3},{\"type\":4,\"doneNum\":3}]}"},
      {"a target of nothing", "MissionData", "{\"todayMissions\":[{\"type\":1,\"doneNum\":0}]}"},
      {"a time that is no time", "SignIn", "yesterday"},
  };
  for (const Case& c : cases) {
    StartOnKnownDay(Afternoon);
    game.Stop();
    game.Store().SetString(c.key, c.text);
    game.Store().SetInt("Coin", 1234);
    const std::string signIn = game.Store().GetString("SignInTime");
    // Cleared so that the count covers this start alone. It is left as it is for the second
    // restart, where it must still be one.
    game.problems.clear();
    ASSERT_TRUE(Begin({2026, 3, 14, 18, 0, 0})) << c.what;
    game.T().Step(1.0);
    ASSERT_EQ(game.problems.size(), 1u) << c.what;
    EXPECT_NE(game.problems[0].find(c.key), std::string::npos) << game.problems[0];
    EXPECT_EQ(game.Store().GetString("SignIn"), "2026031418:00:00") << c.what << ": drawn anew";
    EXPECT_EQ(game.StoredMissions().todayMissions.size(), 4u) << c.what;
    EXPECT_EQ(game.At("Canvas/MissionPage/Content/List").ChildCount(), 4u) << c.what;
    EXPECT_EQ(game.StoredCoins(), 1234) << c.what << ": the wallet is kept";
    EXPECT_EQ(game.Store().GetString("SignInTime"), signIn) << c.what << ": the sign-in is kept";
    ASSERT_TRUE(Begin({2026, 3, 14, 19, 0, 0})) << c.what;
    EXPECT_EQ(game.problems.size(), 1u) << c.what << ": the day drawn anew reads well";
  }
}

}  // namespace
