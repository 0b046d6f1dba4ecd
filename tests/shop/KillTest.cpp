#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "actors/StaffData.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/SaveDirectory.h"
#include "platform/storage/SqliteStore.h"
#include "shop/ShopScene.h"

namespace {

using game::BuildingStates;

constexpr int Wallet = 20000;  // more than shop 1 costs
constexpr int Rounds = 6;      // each on a fresh save: the bot buys shop 1 within a few runs
constexpr int KillsPerRound = 5;
// Every run plays on a day already signed in and the bot only walks from pad to pad, so that the
// pads move the money (but for the odd customer served in passing: the tray serves whoever is in
// reach, and the bot walks over their coins).
constexpr const char* SignedDay = "2026-03-14T10:00:00Z";
constexpr const char* SignedIn =
    R"({"signInTime":"20260314","firstSignInTime":"20260314","sevenDaySignInStatus":[1,0,0,0,0,0,0],"skinRewardId":0})";

// Coins the stored staff desks' records say were spent: hired staff and bought upgrades.
int SpentOnStaff(platform::PreferenceStore& store) {
  int spent = 0;
  for (const char* desk : {"Shop1", "Shop2"}) {
    game::WaiterData staff;
    platform::LoadPreference(store, std::string("WaiterData") + desk, staff);
    for (const game::WaiterDetails& member : staff.data)
      if (member.unlock) spent += member.recruitmentCost;
    game::UpgradeData upgrades;
    platform::LoadPreference(store, std::string("UpgradeData") + desk, upgrades);
    for (const game::UpgradeDetails& upgrade : upgrades.data)
      if (upgrade.unlock) spent += upgrade.upgradeCost;
  }
  return spent;
}

// Starts the game on the save with the bot playing, waits until it starts paying for a pad (the
// stored wallet changes; the machine's load decides how long that takes) and kills it `delay`
// later.
bool RunAndKill(const std::filesystem::path& save, platform::SqliteStore& watch, int seed,
                std::chrono::milliseconds delay) {
  const int before = watch.GetInt("Coin", -1);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string seedText = std::to_string(seed);
    // Long enough to be still running when killed, however fast the machine plays it.
    execl(CORTADO_EXECUTABLE, "cortado", "--headless", "--autoplay", "--pads-only", "--minutes",
          "600", "--seed", seedText.c_str(), "--save-dir", save.c_str(), "--now", SignedDay,
          static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (watch.GetInt("Coin", -1) == before && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The game is killed at random moments while the bot spends the wallet on pads, many of them
// in the middle of a payment. After every kill the save opens cleanly, and the coins in the
// wallet, those paid into the pads and those spent at the staff desks add up to no less than
// after the kill before: a payment lost between the wallet and the pad shows as a shrinking sum.
TEST(KillTest, WalletAndPadsAddUpAfterEveryKill) {
  const std::map<std::string, int> prices = test::PadPrices();
  std::mt19937 random(15);
  // A payment of 30 steps takes about 50 ms here, walking to the next pad longer: within
  // 120 ms of the first coin a kill lands in a payment often enough, wherever the next pads lie
  // and whatever they cost, and in a walk often too.
  std::uniform_int_distribution<int> delay(0, 120);
  int partlyPaid = 0;  // kills after which a pad was found half paid: it was being paid
  int kills = 0;
  for (int round = 0; round < Rounds; ++round) {
    test::SaveDirectory dir;
    platform::SqliteStore watch(dir.path);
    watch.SetInt("Coin", Wallet);
    watch.SetString("SignInTime", SignedIn);
    int acknowledged = Wallet;  // the sum after the previous kill
    for (int run = 0; run < KillsPerRound; ++run, ++kills) {
      const std::string what = "round " + std::to_string(round) + ", run " + std::to_string(run);
      ASSERT_TRUE(RunAndKill(dir.path, watch, run, std::chrono::milliseconds(delay(random))))
          << what << " was not killed";
      std::vector<platform::ContentError> problems;
      platform::SqliteStore store(dir.path, [&](const auto& e) { problems.push_back(e); });
      for (const auto& problem : problems) ADD_FAILURE() << what << ": " << problem.ToString();
      int paidIn = 0;
      bool half = false;
      for (const char* name : {"Shop1", "Shop2"}) {
        for (const auto& [id, record] : test::SavedRecords(store, name)) {
          const int price = prices.at(std::string(name) + "/" + id);
          if (record.status == BuildingStates::NotShow) continue;
          paidIn += price - record.cost;
          half |=
              record.status == BuildingStates::NeedGold && record.cost > 0 && record.cost < price;
        }
      }
      const int coin = store.GetInt("Coin", -1);
      const int staff = SpentOnStaff(store);
      EXPECT_GE(coin + paidIn + staff, acknowledged)
          << what << ": wallet " << coin << ", in the pads " << paidIn << ", on staff " << staff;
      acknowledged = std::max(acknowledged, coin + paidIn + staff);
      partlyPaid += half;
    }
  }
  RecordProperty("kills", kills);
  RecordProperty("killsWithAPadHalfPaid", partlyPaid);
  EXPECT_GE(partlyPaid, kills / 5) << "too few kills landed while a pad was being paid";
}

}  // namespace
