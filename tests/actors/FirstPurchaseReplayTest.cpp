// The first minute of a new game on a committed input tape: the player walks to the coffee
// counter, takes cups, serves the seated customers, walks over their coins and pays for the
// west floor. Replaying it must end where it ended when it was recorded.
//
// Re-record it whenever a deliberate change moves the outcome: run this test with
// CORTADO_RECORD_TAPES=1 (it plays the walk below and writes the tape), then put the figures it
// prints into Recorded below and say so in the commit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "actors/MainScene.h"
#include "actors/PlayerWalk.h"
#include "core/LocalData.h"
#include "platform/input/InputTape.h"
#include "platform/scene/FrameRunner.h"
#include "shop/BuildingController.h"
#include "shop/ShopController.h"

namespace {

// What the tape ended with when it was recorded.
struct Recorded {
  static constexpr int Frames = 2639;
  static constexpr int Wallet = 10;
  static constexpr int Served = 6;
  static constexpr int MoneyEarned = 60;
};

constexpr glm::vec2 AtCoffeeCounter{0.0f, 7.3f};
constexpr glm::vec2 ByTheFirstTable{3.5f, 2.5f};
constexpr int A1Price = 50;

std::string TapePath() {
  const char* assets = std::getenv("CORTADO_ASSETS");
  return std::string(assets ? assets : "assets") + "/../tests/main/first-purchase.tape";
}

const game::BuildingController& Pad(const test::MainScene& scene, const char* id) {
  const auto& pads = scene.Node("Level/Shop1").GetComponent<game::ShopController>()->Buildings();
  for (const auto& pad : pads)
    if (pad->BuildId() == id) return *pad;
  throw std::runtime_error(std::string("no pad ") + id);
}

// The walk a new player makes: cups to the first table and its coins off the floor until the
// wallet covers the west floor, then onto its pad.
void PlayFirstPurchase(test::MainScene& scene, test::PlayerWalk& walk) {
  game::PlayerManager& player = scene.Player();
  const game::BuildingController& a1 = Pad(scene, "A1");
  for (int round = 0; round < 8 && game::LocalData::coin < A1Price; ++round) {
    walk.To(AtCoffeeCounter);
    walk.Release();
    walk.Until([&] { return player.TrayCoffeeNum() >= 2; }, 10.0);
    walk.To(ByTheFirstTable);
    walk.Release();
    walk.Until([&] { return player.TrayCoffeeNum() == 0; }, 8.0);
    walk.Until([&] { return test::FloorMoney() != nullptr; }, 3.0);
    walk.Until([&] { return test::FloorMoney() == nullptr; }, 0.5);  // the coins land
    for (int coins = 0; coins < 20; ++coins) {
      const platform::Node* coin = test::FloorMoney();
      if (!coin) break;
      walk.To({coin->Position().x, coin->Position().z}, 0.3f, 4.0);
    }
    walk.Release();
    walk.Until([] { return game::LocalData::coin >= A1Price; }, 2.0);  // the notes fly home
  }
  const platform::Bounds pad = a1.trigger->GetWorldBounds();
  walk.To({(pad.min.x + pad.max.x) * 0.5f, (pad.min.z + pad.max.z) * 0.5f}, 0.3f);
  walk.Release();
  walk.Until([&] { return a1.States() == game::BuildingStates::Show; }, 10.0);
  walk.Until([] { return false; }, 1.0);
}

TEST(FirstPurchaseReplayTest, TheCommittedTapeServesTheFirstTableAndBuysTheWestFloor) {
  if (std::getenv("CORTADO_RECORD_TAPES")) {
    test::MainScene scene(test::FreshSave());
    platform::InputTape tape;
    platform::FrameRunner runner(scene.t.world);
    runner.Record(&tape);
    test::PlayerWalk walk(scene.t, [&] { runner.Step(); });
    PlayFirstPurchase(scene, walk);
    std::cout << "recorded: wallet " << game::LocalData::coin << ", A1 "
              << platform::EnumName(Pad(scene, "A1").States()) << ", at " << walk.At().x << ", "
              << walk.At().y << ", frame " << scene.t.world.GetTime().frameCount << "\n";
    std::ofstream(TapePath()) << tape.ToText();
  }
  std::ifstream in(TapePath());
  ASSERT_TRUE(in) << TapePath();
  std::stringstream text;
  text << in.rdbuf();
  platform::InputTape tape;
  std::string error;
  ASSERT_TRUE(tape.FromText(text.str(), error)) << error;
  // A line of the tape starts with its frame; the last line holds the last touch.
  const std::string lines = text.str();
  const std::size_t last = lines.find_last_of('\n', lines.size() - 2);
  const std::uint64_t lastTouch =
      std::stoull(lines.substr(last == std::string::npos ? 0 : last + 1));
  ASSERT_GT(lastTouch, 0u);
  // Paying for a pad takes a few seconds after the last touch.
  const std::uint64_t frames = lastTouch + 600;

  test::MainScene scene(test::FreshSave());
  platform::FrameRunner runner(scene.t.world);
  runner.Replay(&tape);
  for (std::uint64_t i = 0; i < frames; ++i) runner.Step();

  const game::PlayerManager::Tally& tally = scene.Player().GetTally();
  if (std::getenv("CORTADO_RECORD_TAPES"))
    std::cout << "Frames = " << frames << ", Wallet = " << game::LocalData::coin
              << ", Served = " << tally.served << ", MoneyEarned = " << tally.moneyEarned << "\n";
  EXPECT_EQ(Pad(scene, "A1").States(), game::BuildingStates::Show);
  EXPECT_EQ(static_cast<int>(frames), Recorded::Frames) << "the tape's length";
  EXPECT_EQ(game::LocalData::coin, Recorded::Wallet);
  EXPECT_EQ(tally.served, Recorded::Served);
  EXPECT_EQ(tally.moneyEarned, Recorded::MoneyEarned);
  EXPECT_EQ(game::LocalData::coin, tally.moneyEarned - A1Price) << "earned, less the floor's price";
  const std::string report = scene.t.world.GetReport().ToJson();
  EXPECT_NE(report.find("\"A1 Show 0\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"purchases\":[\"Shop1/A1 "), std::string::npos) << report;
}

}  // namespace
