// The counters at work: the real level with every counter of shop 1 bought, a taker emptying
// their tables as items become available (as players and waiters do) and a bean for the
// manual counter every 2 s, so that every kind of goods is made, flies and goes back to its
// pool all the time. Times the frame against the 60 Hz budget and counts heap allocations per
// frame in the steady state (must be 0).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/GameManager.h"
#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "game/GameSetup.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"
#include "platform/storage/MemoryStore.h"
#include "shop/CommodityCounter.h"
#include "support/Headline.h"
#include "support/Timing.h"

namespace {

constexpr float Frame = platform::Time::FixedStep;
constexpr int WarmUpFrames = 60 * 60;  // every pool and tween chunk has grown by then
constexpr int BeanFrames = 120;

struct Figures {
  double frameMs = 0;
  double allocationsPerFrame = -1;
} gFigures;

class Shop {
 public:
  Shop() : resources_(platform::FindAssetRoot()) {
    std::string bought;
    for (const char* id : {"C2", "C3", "C4", "C5", "C6"})
      bought += std::string(bought.empty() ? "" : ",") + "\"" + id + "\":{\"id\":\"" + id +
                "\",\"status\":2,\"cost\":0}";
    store_.SaveText("Shop1", "{" + bought + "}");
    world_.Provide<platform::PreferenceStore>(store_);
    world_.Provide<platform::RecordStore>(store_);
    world_.Provide<platform::Resources>(resources_);
    game::RegisterGameComponents(world_.Components());
    game::AddGameSystems(world_);
    game::LocalData::Attach(world_);
    game::LocalData::GameInit();
    world_.Files().RegisterScenes();
    if (!world_.LoadScene("Main").empty()) std::abort();
    platform::Node* counters = world_.Find("Level/Shop1/Commoditys");
    for (std::size_t i = 0; i < counters->ChildCount(); ++i)
      counters_.push_back(counters->Child(i)->GetComponent<game::CommodityCounter>());
    for (int i = 0; i < WarmUpFrames; ++i) Step();
  }

  void Step() {
    world_.Step(Frame);
    if (++frames_ % BeanFrames == 0)
      for (game::CommodityCounter* counter : counters_)
        if (counter->isManual) counter->AddMakeCount(1);
    platform::Node* away = game::GameManager::Instance()->MoneyContent();
    for (game::CommodityCounter* counter : counters_) {
      const platform::Node& table = *counter->table;
      for (std::size_t i = 0; i < table.ChildCount(); ++i) {
        const platform::Node& slot = *table.Child(i);
        if (slot.ChildCount() == 0 || !slot.Child(0)->HasTag("Coffee")) continue;
        platform::Node& item = *slot.Child(0);
        item.SetTag("Untagged");
        item.SetParent(away);
        game::ObjectPool::Instance().UnSpawn(item);
      }
    }
  }

  [[nodiscard]] int Made() const {
    int made = 0;
    for (const game::CommodityCounter* counter : counters_) made += counter->ItemsMade();
    return made;
  }

 private:
  platform::MemoryStore store_;
  platform::Resources resources_;
  platform::World world_;
  std::vector<game::CommodityCounter*> counters_;
  long frames_ = 0;
};

void CountersAtWork(benchmark::State& state) {
  auto shop = std::make_unique<Shop>();
  const int madeBefore = shop->Made();
  const bench::Timed timed = bench::TimeIterations(state, [&] { shop->Step(); });
  gFigures.frameMs = timed.nsPerIteration / 1e6;
  gFigures.allocationsPerFrame = timed.allocationsPerIteration;
  state.counters["allocs/frame"] = timed.allocationsPerIteration;
  state.counters["items/frame"] =
      static_cast<double>(shop->Made() - madeBefore) / static_cast<double>(timed.iterations);
}
BENCHMARK(CountersAtWork)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  bench::Headline("counters_frame", gFigures.frameMs, bench::FrameBudgetMs, "ms");
  bench::ZeroHeadline("counters_allocs", gFigures.allocationsPerFrame);
  return 0;
}
