// The logic frame of "Main" (headless, nothing drawn) with every table and counter of both
// shops bought and all their staff hired: four waiters take the orders of the customers who come
// in at the game's pace, fetch them from the counters and hand them over. The reference, measured
// in the same run, is the same shops with nobody hired and every waiting seated customer served
// on the spot twice a second, as a player standing by would. The two take turns, a fresh level
// each time, its customer pools warmed as a long session leaves them. Also counts heap
// allocations per frame with the waiters at work, which must be none.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/CustomerController.h"
#include "actors/GameManager.h"
#include "core/ObjectPool.h"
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
constexpr int SettleFrames = 10800;  // three minutes: the shops fill, the waiters are busy and
                                     // the pools have grown to what they keep in play
constexpr int TimedFrames = 1800;
constexpr int ServeEvery = 30;      // frames between the reference's serves and the coin pick-ups
constexpr int WarmCustomers = 300;  // the pools are warmed with: play has some 60 out at once
constexpr const char* Shops[] = {"Shop1", "Shop2"};

// Both shops bought out, their staff hired or not, loaded again over that save.
struct Level {
  bench::GameWorld game;
  bool hired;
  bool loaded = false;
  std::uint64_t frame = 0;

  explicit Level(bool staff) : hired(staff) {
    platform::World& world = game.world;
    auto* prefs = world.Service<platform::PreferenceStore>();
    auto* records = world.Service<platform::RecordStore>();
    if (!game.loaded || !prefs || !records) return;
    records->SaveText("Shop1", bench::BoughtRecords({"A1", "A2", "A3", "A4", "T2", "T3", "T4", "T5",
                                                     "T6", "C2", "C3", "C4", "C5", "C6"}));
    records->SaveText("Shop2", bench::BoughtRecords({"B-A1", "B-A2", "B-A3", "T2", "T3", "T4", "T5",
                                                     "T6", "C2", "C3", "C4", "C5", "C6"}));
    if (hired) {
      prefs->SetString("WaiterDataShop1", bench::HiredStaff(4));
      prefs->SetString("WaiterDataShop2", bench::HiredStaff(3));
    }
    loaded = world.LoadScene("Main").empty();
    if (loaded) bench::WarmCustomerPools(world, WarmCustomers, [&] { Step(); });
  }

  void Step() {
    if (++frame % ServeEvery == 0) {
      if (!hired) ServeWaiting();
      PickUpCoins();
    }
    game.world.Step(platform::Time::FixedStep);
  }

  void ServeWaiting() {
    for (const char* shop : Shops) {
      const Node* content = game.world.Find(std::string("Level/") + shop + "/AiCreateLeft");
      for (std::size_t i = 0; content && i < content->ChildCount(); ++i) {
        auto* customer = content->Child(i)->GetComponent<game::CustomerController>();
        if (customer && customer->IsLive() &&
            customer->GetCustomerStates() == game::CustomerStates::WaitingCoffee &&
            customer->diningTableType != game::DiningTableType::TakeAway)
          customer->ReceiveTheCoffee(nullptr);
      }
    }
  }

  static void PickUpCoins() {
    Node* money = game::GameManager::Instance()->MoneyContent();
    for (std::size_t i = 0; i < money->ChildCount(); ++i)
      if (Node* coin = money->Child(i); coin->ActiveSelf() && coin->HasTag("GroundMoney"))
        game::ObjectPool::Instance().UnSpawn(*coin);
  }
};

struct Turned {
  double ms = -1, allocationsPerFrame = -1;
};

Turned Turn(bool hired) {
  Level level(hired);
  if (!level.loaded) return {};
  const auto [ms, allocations] = bench::TimeSteps([&] { level.Step(); }, SettleFrames, TimedFrames);
  return {ms, allocations};
}

struct Figures {
  double waitersMs = 0, referenceMs = 0, allocationsPerFrame = -1;
} gFigures;

void WaitersFrame(benchmark::State& state) {
  std::vector<double> waiters, reference;
  double allocations = 0;
  for (auto _ : state) {
    for (int round = 0; round < Rounds; ++round) {
      const Turned staffed = Turn(true);
      const Turned bare = Turn(false);
      if (staffed.ms < 0 || bare.ms < 0) {
        state.SkipWithError("the Main scene did not load");
        return;
      }
      waiters.push_back(staffed.ms);
      reference.push_back(bare.ms);
      allocations = std::max(allocations, staffed.allocationsPerFrame);
    }
  }
  gFigures = {bench::Median(waiters), bench::Median(reference), allocations};
  state.counters["waiters_ms"] = gFigures.waitersMs;
  state.counters["reference_ms"] = gFigures.referenceMs;
  state.counters["allocs/frame"] = gFigures.allocationsPerFrame;
}
BENCHMARK(WaitersFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  bench::Headline("waiters_frame", gFigures.waitersMs, gFigures.referenceMs, "ms");
  bench::ZeroHeadline("waiters_frame_allocs", gFigures.allocationsPerFrame);
  return 0;
}
