// The logic frame of "Main" (headless, nothing drawn) with the autopilot at the joystick, as
// `cortado --headless --autoplay` plays it, against the 16.7 ms of a 60 Hz frame.
// game_frame: shop 1 mid-game, its floors, tables and counters bought and both its waiters
// hired, 20 customers kept in it so that its tables stay full. game_frame_stress: both shops
// bought out with all their staff, the spawners topped up to 300 customers and ten waiters at
// work (each desk's two and three copies of its first). Each is a fresh level over such a save,
// its customer pools warmed as a long session leaves them, settled (ten minutes of play, three
// under stress), then timed over frames the game runs (not paused by an ad); the bot's thinking and
// the top-up are off the clock. Also counts the heap allocations of the mid-game frame, which must
// be none.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CustomerCreateManager.h"
#include "actors/WaiterController.h"
#include "autoplay/Autopilot.h"
#include "platform/scene/FrameRunner.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/RecordStore.h"
#include "support/GameWorld.h"
#include "support/Headline.h"
#include "support/SavedShops.h"
#include "support/Timing.h"
#include "support/WarmPools.h"

namespace {

using platform::Node;

constexpr int Rounds = 3;
constexpr int TimedFrames = 1800;
constexpr int WarmGoods = 40;  // more items of each kind than play ever has out at once (coffee
                               // reaches 19 to 29 in a quarter of an hour)
constexpr const char* Shops[] = {"Shop1", "Shop2"};

// What the save holds and what the session adds to the loaded level.
struct Load {
  std::string shop1, shop2;  // build records ("" none)
  int hired1 = 0, hired2 = 0;
  int waitersPerShop = 0;  // copies of a desk's first waiter up to this many
  int crowd = 0;           // customers kept in the open shops at least
  int warm = 0;            // customers the pools are warmed with: more than play has out at once
  int settle = 0;          // frames played before the timed ones
};

const Load MidGame{.shop1 = bench::BoughtRecords({"A1", "A2", "A3", "T2", "T3", "T4", "T5", "T6",
                                                  "C2", "C3", "C4", "C5", "C6", "B1", "B2"}),
                   .hired1 = 2,
                   .crowd = 20,
                   .warm = 240,
                   // ten minutes: the tables fill, the waiters are busy, the bot has bought its
                   // upgrades and the lists have grown to what they keep in play (after three
                   // minutes the contact list and the canvas layers still grew now and then)
                   .settle = 36000};
const Load Stress{.shop1 = bench::BoughtRecords({"A1", "A2", "A3", "A4", "T2", "T3", "T4", "T5",
                                                 "T6", "C2", "C3", "C4", "C5", "C6", "B1", "B2"}),
                  .shop2 = bench::BoughtRecords({"B-A1", "B-A2", "B-A3", "T2", "T3", "T4", "T5",
                                                 "T6", "C2", "C3", "C4", "C5", "C6", "B1"}),
                  .hired1 = 4,
                  .hired2 = 4,
                  .waitersPerShop = 5,
                  .crowd = 300,
                  .warm = 600,
                  .settle = 10800};  // three minutes: the shops are full and busy

// The game over such a save, the bot playing it.
struct Session {
  bench::GameWorld game{true};
  platform::FrameRunner runner{game.world};
  autoplay::Autopilot bot{game.options.seed};
  game::CustomerCreateManager* spawners[2] = {};
  int crowd = 0;
  std::uint64_t frame = 0;
  bool loaded = false;

  explicit Session(const Load& load) : crowd(load.crowd) {
    platform::World& world = game.world;
    auto* prefs = world.Service<platform::PreferenceStore>();
    auto* records = world.Service<platform::RecordStore>();
    if (!game.loaded || !prefs || !records) return;
    if (!load.shop1.empty()) records->SaveText("Shop1", load.shop1);
    if (!load.shop2.empty()) records->SaveText("Shop2", load.shop2);
    prefs->SetString("WaiterDataShop1", bench::HiredStaff(load.hired1));
    prefs->SetString("WaiterDataShop2", bench::HiredStaff(load.hired2));
    loaded = world.LoadScene("Main").empty();
    if (loaded) Step();  // the desks show their hired staff
    for (int s = 0; loaded && s < 2; ++s) {
      const std::string shop = std::string("Level/") + Shops[s];
      spawners[s] = world.Find(shop + "/AiCreateLeft")->GetComponent<game::CustomerCreateManager>();
      AddWaiters(*world.Find(shop + "/Waiters"), load.waitersPerShop);
    }
    if (!loaded) return;
    bench::WarmCustomerPools(world, load.warm, [&] { Step(); });
    bench::WarmGoodsPools(WarmGoods);
  }

  // Copies of the desk's first waiter until `upTo` waiters work there (its cashier and manager
  // stand among them and are no waiters).
  void AddWaiters(Node& staff, int upTo) {
    platform::SceneFiles& files = game.world.Files();
    const Node* first = staff.Find("Waiter0");
    int working = 0;
    for (std::size_t i = 0; i < staff.ChildCount(); ++i)
      working += staff.Child(i)->ActiveSelf() &&
                 staff.Child(i)->GetComponent<game::WaiterController>() != nullptr;
    if (!first || working >= upTo) return;
    const auto copy = files.LoadTemplateText(files.SaveTree(*first), "bench/" + staff.Path());
    for (; copy && working < upTo; ++working) platform::MakeCopy(*copy, &staff)->SetActive(true);
  }

  // The player's part and the crowd's top-up, off the clock; false while the game is paused
  // (the bot watching an ad), a frame that stands for nothing.
  bool Play() {
    bot.Feed(game.world);
    const bool running = game.world.GetTime().timeScale > 0.0f;
    if (crowd == 0) return running;
    int live = 0;
    for (const game::CustomerCreateManager* spawner : spawners) {
      const Node& content = spawner->GetNode();
      for (std::size_t i = 0; i < content.ChildCount(); ++i) live += content.Child(i)->ActiveSelf();
    }
    for (int i = 0; live < crowd && i < 2; ++i) {  // two a frame at most, from open shops
      game::CustomerCreateManager* spawner = spawners[(frame + i) % 2];
      if (!spawner->GetNode().ActiveInHierarchy()) continue;
      spawner->CreateCustomer();
      ++live;
    }
    ++frame;
    return running;
  }

  void Step() { runner.Step(platform::Time::FixedStep); }
};

struct Figures {
  double ms = 0, allocationsPerFrame = 0;
};
Figures gMidGame, gStress;

Figures Measure(benchmark::State& state, const Load& load) {
  std::vector<double> ms;
  double allocations = 0;
  for (int round = 0; round < Rounds; ++round) {
    Session session(load);
    if (!session.loaded) {
      state.SkipWithError("the Main scene did not load");
      return {};
    }
    const auto [frameMs, allocs] = bench::TimeSteps([&] { session.Step(); }, load.settle,
                                                    TimedFrames, [&] { return session.Play(); });
    ms.push_back(frameMs);
    allocations = std::max(allocations, allocs);
  }
  return {bench::Median(ms), allocations};
}

void GameFrame(benchmark::State& state) {
  for (auto _ : state) gMidGame = Measure(state, MidGame);
  state.counters["frame_ms"] = gMidGame.ms;
  state.counters["allocs/frame"] = gMidGame.allocationsPerFrame;
}
BENCHMARK(GameFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void GameFrameStress(benchmark::State& state) {
  for (auto _ : state) gStress = Measure(state, Stress);
  state.counters["frame_ms"] = gStress.ms;
}
BENCHMARK(GameFrameStress)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  bench::BudgetHeadline("game_frame", gMidGame.ms, bench::FrameBudgetMs, "ms");
  bench::BudgetHeadline("game_frame_stress", gStress.ms, bench::FrameBudgetMs, "ms");
  bench::ZeroHeadline("game_frame_allocs", gMidGame.allocationsPerFrame);
  return 0;
}
