// Beans at work: the real level with both shops open, every bean area and both manual
// counters bought, and a taker that carries each bean as soon as it lands into its shop's
// intake (as the player does) and gives the bean back to the pool, and takes each coffee, so
// that both vans go round and round and traffic passes all the time. Times the frame against
// the 60 Hz budget and counts heap allocations per frame in the steady state (must be 0).

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "actors/GameManager.h"
#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "core/Utils.h"
#include "game/GameSetup.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"
#include "platform/storage/MemoryStore.h"
#include "platform/tween/Tween.h"
#include "shop/CommodityCounter.h"
#include "shop/PutInCoffeeBean.h"
#include "shop/TransportCar.h"
#include "support/Headline.h"
#include "support/Timing.h"

namespace {

constexpr float Frame = platform::Time::FixedStep;
constexpr int WarmUpFrames = 60 * 120;  // both vans have been round twice by then
constexpr float PourSeconds = 0.35f;    // a bean's flight into the intake

struct Figures {
  double frameMs = 0;
  double allocationsPerFrame = -1;
} gFigures;

// One shop's beans: its van, its areas' slots and the intake it feeds.
struct Beans {
  game::TransportCar* van = nullptr;
  game::PutInCoffeeBean* intake = nullptr;
  std::vector<platform::Node*> slots;
};

class Street {
 public:
  Street() : resources_(platform::FindAssetRoot()) {
    store_.SaveText("Shop1", R"({"A4":{"id":"A4","status":2,"cost":0},)"
                             R"("B1":{"id":"B1","status":2,"cost":0},)"
                             R"("B2":{"id":"B2","status":2,"cost":0},)"
                             R"("C6":{"id":"C6","status":2,"cost":0}})");
    store_.SaveText("Shop2", R"({"B1":{"id":"B1","status":2,"cost":0},)"
                             R"("C6":{"id":"C6","status":2,"cost":0}})");
    world_.Provide<platform::PreferenceStore>(store_);
    world_.Provide<platform::RecordStore>(store_);
    world_.Provide<platform::Resources>(resources_);
    game::RegisterGameComponents(world_.Components());
    game::AddGameSystems(world_);
    game::LocalData::Attach(world_);
    game::LocalData::GameInit();
    world_.Files().RegisterScenes();
    if (!world_.LoadScene("Main").empty()) std::abort();
    for (const char* shop : {"Level/Shop1", "Level/Shop2"}) {
      platform::Node& node = *world_.Find(shop);
      Beans beans;
      beans.van = node.Find("Delivery")->GetComponent<game::TransportCar>();
      beans.intake =
          node.Find("Commoditys/C6/Model/CoffeeBeanMachine")->GetComponent<game::PutInCoffeeBean>();
      const platform::Node& areas = *node.Find("CoffeeBeans");
      for (std::size_t i = 0; i < areas.ChildCount(); ++i) {
        const platform::Node& points = *areas.Child(i)->Find("Points");
        for (std::size_t j = 0; j < points.ChildCount(); ++j)
          beans.slots.push_back(points.Child(j));
      }
      shops_.push_back(beans);
    }
    for (int i = 0; i < WarmUpFrames; ++i) Step();
  }

  void Step() {
    world_.Step(Frame);
    platform::Node* away = game::GameManager::Instance()->MoneyContent();
    for (const Beans& beans : shops_) {
      for (platform::Node* slot : beans.slots)
        if (slot->ChildCount() > 0 && slot->Child(0)->HasTag("CoffeeBean"))
          Pour(*slot->Child(0), *beans.intake);
      const platform::Node& table = *beans.intake->parentScript->table;
      for (std::size_t i = 0; i < table.ChildCount(); ++i) {
        const platform::Node& slot = *table.Child(i);
        if (slot.ChildCount() == 0 || !slot.Child(0)->HasTag("Coffee")) continue;
        platform::Node& cup = *slot.Child(0);
        cup.SetTag("Untagged");
        cup.SetParent(away);
        game::ObjectPool::Instance().UnSpawn(cup);
      }
    }
  }

  [[nodiscard]] std::size_t Cars() const {
    return world_.Find("Level/Street/CarLeft")->ChildCount();
  }
  [[nodiscard]] int Delivered() const {
    int beans = 0;
    for (const Beans& shop : shops_) beans += shop.van->BeansUnloaded();
    return beans;
  }

 private:
  // Claims the bean and flies it into the intake, which counts it; then it goes back to the
  // pool.
  void Pour(platform::Node& bean, game::PutInCoffeeBean& intake) {
    bean.SetTag("Untagged");
    bean.SetParent(game::GameManager::Instance()->MoneyContent());
    std::array<glm::vec3, 5> arc{};
    game::Utils::CreatePath(bean.Position(), intake.TargetPoint()->Position(), 6.0f, arc);
    platform::Tween::MovePath(bean, arc, PourSeconds)
        .OnComplete([in = platform::Handle<game::PutInCoffeeBean>(&intake),
                     done = platform::Handle<platform::Node>(&bean)] {
          if (in) in->PutInDone();
          if (done) game::ObjectPool::Instance().UnSpawn(*done);
        });
  }

  platform::MemoryStore store_;
  platform::Resources resources_;
  platform::World world_;
  std::vector<Beans> shops_;
};

void DeliveriesAtWork(benchmark::State& state) {
  auto street = std::make_unique<Street>();
  const int before = street->Delivered();
  const std::size_t carsBefore = street->Cars();
  const bench::Timed timed = bench::TimeIterations(state, [&] { street->Step(); });
  state.counters["carsMade"] = static_cast<double>(street->Cars() - carsBefore);
  gFigures.frameMs = timed.nsPerIteration / 1e6;
  gFigures.allocationsPerFrame = timed.allocationsPerIteration;
  state.counters["allocs/frame"] = timed.allocationsPerIteration;
  state.counters["beans/frame"] =
      static_cast<double>(street->Delivered() - before) / static_cast<double>(timed.iterations);
}
BENCHMARK(DeliveriesAtWork)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  bench::Headline("deliveries_frame", gFigures.frameMs, bench::FrameBudgetMs, "ms");
  bench::ZeroHeadline("deliveries_allocs", gFigures.allocationsPerFrame);
  return 0;
}
