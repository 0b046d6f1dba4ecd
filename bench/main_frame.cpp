// Frames of the real "Main" scene, headless and built by the game's composition root, with N
// walking figures made like its customers: each a navigation agent, a body, a capsule collider
// on the "Customer" layer and three meshes, walking from spot to spot of the floor. The
// reference of each N is N bare navigation agents walking the same spots instead (at N = 0
// there is nothing to compare: its budget is the 16.7 ms frame). One world holds the largest
// crowds of both kinds; every set-up (no one, 100 figures, 100 agents, 300 figures...) takes
// its turn with the others active only in it, so that load on the machine hits all alike.
// main_frame_growth compares the cost of a figure at 300 with its cost at 100: 1 is linear.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"
#include "support/GameWorld.h"
#include "support/Headline.h"
#include "support/Timing.h"
#include "support/Wanderer.h"

namespace {

using platform::Node;

constexpr int Crowds[] = {0, 100, 300};
constexpr int Largest = 300;

// Per crowd size: a frame with that many figures, with that many bare agents.
struct Figures {
  double figuresMs = 0, agentsMs = 0, allocationsPerFrame = 0;
};
Figures gFigures[std::size(Crowds)];

// Spots on free floor all over the level's navigation grid, street and shops alike.
std::vector<glm::vec2> FreeSpots(const platform::NavGrid& grid, int count) {
  const platform::CellGrid& cells = grid.Cells();
  const glm::vec2 size = glm::vec2(cells.Cols(), cells.Rows()) * cells.CellSize();
  platform::Random random(5);
  std::vector<glm::vec2> spots;
  while (static_cast<int>(spots.size()) < count) {
    const glm::vec2 p =
        cells.Origin() + glm::vec2(random.Range(0.0f, size.x), random.Range(0.0f, size.y));
    if (!cells.BlockedAt(p)) spots.push_back(p);
  }
  return spots;
}

void AddMesh(Node& parent, platform::MeshShape shape, glm::vec3 at, glm::vec3 size) {
  Node* node = parent.GetWorld().CreateNode("Mesh", &parent);
  node->SetLocalPosition(at);
  auto* mesh = node->AddComponent<platform::MeshRenderer>();
  mesh->shape = shape;
  mesh->size = size;
  mesh->color = {0.8f, 0.5f, 0.3f, 1.0f};
}

// A root walking from spot to spot; with `madeUp`, also as a customer is made.
Node* Walker(platform::World& world, const std::vector<glm::vec2>& spots, int index, bool madeUp) {
  Node* node = world.CreateNode(madeUp ? "Figure" : "Walker");
  const glm::vec2 at = spots[static_cast<std::size_t>(index * 13) % spots.size()];
  node->SetPosition({at.x, 0.0f, at.y});
  node->AddComponent<platform::NavAgent>()->speed = 2.5f;
  auto* wanderer = node->AddComponent<bench::Wanderer>();
  wanderer->spots = &spots;
  wanderer->next = static_cast<std::uint32_t>(index * 7);
  if (!madeUp) return node;
  node->SetLayer(world.Files().LayerNumber("Customer"));
  node->AddComponent<platform::Body>();
  auto* capsule = node->AddComponent<platform::CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.6f;
  capsule->center = {0.0f, 0.8f, 0.0f};
  Node* model = world.CreateNode("Model", node);
  AddMesh(*model, platform::MeshShape::Capsule, {0.0f, 0.6f, 0.0f}, {0.5f, 1.2f, 0.5f});
  AddMesh(*model, platform::MeshShape::Sphere, {0.0f, 1.4f, 0.0f}, glm::vec3(0.4f));
  AddMesh(*model, platform::MeshShape::Box, {0.0f, 0.7f, 0.2f}, {0.4f, 0.5f, 0.05f});
  return node;
}

void MainFrame(benchmark::State& state) {
  {
    bench::GameWorld game;
    platform::World& world = game.world;
    platform::NavSystem* nav = world.GetSystem<platform::NavSystem>();
    platform::NavGrid* grid = game.loaded && nav ? nav->Grid() : nullptr;
    if (!grid) {
      state.SkipWithError("the Main scene did not load");
      return;
    }
    world.Step(platform::Time::FixedStep);
    const std::vector<glm::vec2> spots = FreeSpots(*grid, 4000);
    std::vector<Node*> crowds[2];  // figures, bare agents
    for (int i = 0; i < Largest; ++i) {
      crowds[0].push_back(Walker(world, spots, i, true));
      crowds[1].push_back(Walker(world, spots, i, false));
    }
    const auto step = [&](int) { world.Step(platform::Time::FixedStep); };
    // Both crowds walk off and their buffers grow, and the level's own customers come and go
    // until its pools hold what play keeps in flight; then each set-up in turn, settled in.
    for (int i = 0; i < 10800; ++i) step(0);
    // Side 0: no one; then per crowd size, the figures and the bare agents.
    const auto switchTo = [&](int side) {
      const int size = side == 0 ? 0 : Crowds[(side + 1) / 2];
      const int kind = side == 0 ? 0 : (side + 1) % 2;
      for (int k = 0; k < 2; ++k)
        for (int i = 0; i < Largest; ++i) crowds[k][i]->SetActive(k == kind && i < size);
      for (int i = 0; i < 10; ++i) step(0);
    };
    const int sides = 1 + 2 * (static_cast<int>(std::size(Crowds)) - 1);
    std::vector<bench::Timed> timed;
    for (auto _ : state) timed = bench::TimeSidesInTurns(sides, 12, 120, step, switchTo);
    for (std::size_t c = 0; c < std::size(Crowds); ++c) {
      const bench::Timed& figures = timed[c == 0 ? 0 : 2 * c - 1];
      const bench::Timed& agents = timed[c == 0 ? 0 : 2 * c];
      gFigures[c] = {figures.nsPerIteration / 1e6, agents.nsPerIteration / 1e6,
                     figures.allocationsPerIteration};
      const std::string n = std::to_string(Crowds[c]);
      state.counters["figures_" + n + "_ms"] = gFigures[c].figuresMs;
      state.counters["agents_" + n + "_ms"] = gFigures[c].agentsMs;
    }
  }
}
BENCHMARK(MainFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  double allocations = 0;
  for (std::size_t i = 0; i < std::size(Crowds); ++i) {
    const std::string name = "main_frame_" + std::to_string(Crowds[i]);
    if (Crowds[i] == 0)
      bench::BudgetHeadline(name.c_str(), gFigures[i].figuresMs, bench::FrameBudgetMs, "ms");
    else
      bench::Headline(name.c_str(), gFigures[i].figuresMs, gFigures[i].agentsMs, "ms");
    allocations = std::max(allocations, gFigures[i].allocationsPerFrame);
  }
  const Figures &none = gFigures[0], &some = gFigures[1], &many = gFigures[2];
  bench::Headline("main_frame_growth", (many.figuresMs - none.figuresMs) / Crowds[2] * 1000,
                  (some.figuresMs - none.figuresMs) / Crowds[1] * 1000, "us");
  bench::ZeroHeadline("main_frame_allocs", allocations);
  return 0;
}
