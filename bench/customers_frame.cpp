// The logic frame of "Main" (headless, nothing drawn) with 300 customers in it at once: both
// shops open with every table and counter bought and their takeaway queues open, the spawners
// topped up to 300 customers (a shorter spawn interval than the game's, here only), a seated
// customer served every half second and the coins picked up as the player would. Most of the
// crowd finds the shops full and walks back out; the rest sit, queue and pay. The reference,
// measured in the same run, is the same level with its spawners off and as many bare
// navigation agents walking the customers' routes (spawner to entrance and back). The two take
// turns, a fresh level each time, so that load on the machine hits both alike. Also counts heap
// allocations per frame in the customers' steady state (must be 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/CustomerController.h"
#include "actors/CustomerCreateManager.h"
#include "actors/GameManager.h"
#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "game/GameSetup.h"
#include "platform/nav/NavAgent.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"
#include "platform/storage/MemoryStore.h"
#include "support/Headline.h"
#include "support/SavedShops.h"
#include "support/Timing.h"
#include "support/WarmPools.h"

namespace {

using platform::Node;

constexpr int Crowd = 300;
constexpr int Rounds = 3;           // turns of each side
constexpr int SettleFrames = 3600;  // to a full crowd and a steady stream through the shops
constexpr int TimedFrames = 900;    // per turn
constexpr int ServeEvery = 30;      // frames between the player's serves and pick-ups
constexpr const char* Shops[] = {"Shop1", "Shop2"};

// Walks between two points for ever: the reference's bare agent.
class Commuter final : public platform::Component {
 public:
  glm::vec3 ends[2]{};
  int heading = 0;

 protected:
  void OnUpdate() override {
    platform::NavAgent* agent = agent_.Get();
    if (!agent) agent_ = agent = GetNode().GetComponent<platform::NavAgent>();
    if (agent->PathPending() || (agent->HasPath() && !agent->ReachedEndOfPath())) return;
    heading = 1 - heading;
    agent->SetDestination(ends[heading]);
  }

 private:
  platform::Handle<platform::NavAgent> agent_;
};

// The real level with a save where everything is bought, its queues opened as a hired
// cashier opens them.
struct Level {
  std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>();
  platform::Resources resources{platform::FindAssetRoot()};
  platform::World world;
  game::CustomerCreateManager* spawners[2] = {};
  bool loaded = false;

  Level() {
    store->SaveText("Shop1", bench::BoughtRecords({"A1", "A2", "A3", "A4", "T2", "T3", "T4", "T5",
                                                   "T6", "C2", "C3", "C4", "C5", "C6"}));
    store->SaveText("Shop2", bench::BoughtRecords({"B-A1", "B-A2", "B-A3", "T2", "T3", "T4", "T5",
                                                   "T6", "C2", "C3", "C4", "C5", "C6"}));
    world.Provide<platform::Resources>(resources);
    world.Provide<platform::PreferenceStore>(*store);
    world.Provide<platform::RecordStore>(*store);
    game::RegisterGameComponents(world.Components());
    game::AddGameSystems(world, {});
    game::LocalData::Attach(world);
    game::LocalData::GameInit();
    world.Files().RegisterScenes();
    loaded = world.LoadScene("Main").empty();
    if (!loaded) return;
    for (int s = 0; s < 2; ++s) {
      const std::string shop = std::string("Level/") + Shops[s];
      world.Find(shop + "/TakeAway/Queue")->SetActive(true);
      spawners[s] = world.Find(shop + "/AiCreateLeft")->GetComponent<game::CustomerCreateManager>();
    }
    Step();  // shop 2 opens with the terrace at the first frame: its spawner starts next
    Step();  // and both seat their first customers
  }

  void Step() { world.Step(platform::Time::FixedStep); }
  [[nodiscard]] glm::vec3 At(int shop, const char* child) const {
    return world.Find(std::string("Level/") + Shops[shop] + "/" + child)->Position();
  }
};

// The customers' side: keeps the crowd at 300 and plays the player's part now and then.
struct CustomerSide {
  Level level;
  std::uint64_t frame = 0;

  // Pools where a long session leaves them, with more customers than the crowd ever needs.
  CustomerSide() {
    if (level.loaded) bench::WarmCustomerPools(level.world, 2 * Crowd, [&] { level.Step(); });
  }

  void Step() {
    int live = 0;
    for (const game::CustomerCreateManager* spawner : level.spawners) {
      const Node& content = spawner->GetNode();
      for (std::size_t i = 0; i < content.ChildCount(); ++i) live += content.Child(i)->ActiveSelf();
    }
    for (int i = 0; live < Crowd && i < 2; ++i, ++live)  // two a frame at most
      level.spawners[(frame + i) % 2]->CreateCustomer();
    if (++frame % ServeEvery == 0) PlayThePlayer();
    level.Step();
  }

  // Serves one seated customer, as a waiter or the player would, and picks up landed coins.
  void PlayThePlayer() {
    for (const game::CustomerCreateManager* spawner : level.spawners) {
      const Node& content = spawner->GetNode();
      for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        auto* customer = content.Child(i)->GetComponent<game::CustomerController>();
        if (!customer || !customer->IsLive() ||
            customer->GetCustomerStates() != game::CustomerStates::WaitingCoffee ||
            customer->diningTableType == game::DiningTableType::TakeAway)
          continue;
        customer->ReceiveTheCoffee(nullptr);
        i = content.ChildCount();
      }
    }
    Node* money = game::GameManager::Instance()->MoneyContent();
    for (std::size_t i = 0; i < money->ChildCount(); ++i)
      if (Node* coin = money->Child(i); coin->ActiveSelf() && coin->HasTag("GroundMoney"))
        game::ObjectPool::Instance().UnSpawn(*coin);
  }
};

// The reference: the level's customers gone and its spawners idle, bare agents in their place
// under the spawners, walking the customers' route from the spawner to the entrance and back.
struct AgentSide {
  Level level;

  AgentSide() {
    if (!level.loaded) return;
    for (int s = 0; s < 2; ++s) {
      game::CustomerCreateManager& spawner = *level.spawners[s];
      spawner.SetEnabled(false);
      Node& content = spawner.GetNode();
      for (std::size_t i = 0; i < content.ChildCount(); ++i)
        game::ObjectPool::Instance().UnSpawn(*content.Child(i));  // the ones seated at the start
      for (int i = s; i < Crowd; i += 2) {
        Node* node = level.world.CreateNode("Walker", &content);
        auto* commuter = node->AddComponent<Commuter>();
        commuter->ends[0] = level.At(s, "AiCreateLeft");
        commuter->ends[1] = level.At(s, "Entrance");
        const float along = static_cast<float>(i) / Crowd;  // spread out along the route
        node->SetPosition(glm::mix(commuter->ends[0], commuter->ends[1], along));
        node->AddComponent<platform::NavAgent>()->speed = 3.0f;
      }
    }
  }
  void Step() { level.Step(); }
};

struct Figures {
  double customersMs = 0, agentsMs = 0, allocationsPerFrame = -1;
} gFigures;

// Settles a fresh side, then times its frames: CPU milliseconds and allocations a frame.
template <class Side>
std::pair<double, double> Turn() {
  Side side;
  if (!side.level.loaded) return {-1.0, -1.0};
  return bench::TimeSteps([&] { side.Step(); }, SettleFrames, TimedFrames);
}

void CustomersFrame(benchmark::State& state) {
  std::vector<double> customers, agents;
  double allocations = 0;
  for (auto _ : state) {
    for (int round = 0; round < Rounds; ++round) {
      const auto [ms, allocs] = Turn<CustomerSide>();
      const auto [reference, ignored] = Turn<AgentSide>();
      if (ms < 0 || reference < 0) {
        state.SkipWithError("the Main scene did not load");
        return;
      }
      customers.push_back(ms);
      agents.push_back(reference);
      allocations = std::max(allocations, allocs);
    }
  }
  gFigures = {bench::Median(customers), bench::Median(agents), allocations};
  state.counters["customers_ms"] = gFigures.customersMs;
  state.counters["agents_ms"] = gFigures.agentsMs;
  state.counters["allocs/frame"] = gFigures.allocationsPerFrame;
}
BENCHMARK(CustomersFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  bench::Headline("customers_frame", gFigures.customersMs, gFigures.agentsMs, "ms");
  bench::ZeroHeadline("customers_frame_allocs", gFigures.allocationsPerFrame);
  return 0;
}
