// Game seconds per wall second of the headless autoplay, as `cortado --headless --fresh
// --autoplay --scene Main` plays it: the composition root's world with a fresh save on disk,
// the bot at the joystick, fixed 1/60 s frames as fast as they go. Several runs; the median
// counts. Its budget is real time itself (1x): the goal in bench/goals is far above it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "autoplay/Autopilot.h"
#include "platform/scene/FrameRunner.h"
#include "platform/scene/World.h"
#include "support/GameWorld.h"
#include "support/Headline.h"

namespace {

constexpr double GameMinutes = 20.0;  // per run

std::vector<double> gFactors;

// One run from a fresh save; returns game seconds per wall second, or 0 when Main did not load.
double PlayOnce() {
  bench::GameWorld game(true);
  if (!game.loaded) return 0.0;
  platform::World& world = game.world;
  platform::FrameRunner runner(world);
  autoplay::Autopilot bot(game.options.seed);
  const auto start = std::chrono::steady_clock::now();
  while (world.GetTime().time < GameMinutes * 60.0) {
    bot.Feed(world);
    runner.Step(platform::Time::FixedStep);
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return world.GetTime().time / wall;
}

void RealtimeFactor(benchmark::State& state) {
  for (auto _ : state) {
    const double factor = PlayOnce();
    if (factor == 0.0) {
      state.SkipWithError("the Main scene did not load");
      return;
    }
    gFactors.push_back(factor);
  }
  state.counters["factor"] = gFactors.back();
}
BENCHMARK(RealtimeFactor)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  if (gFactors.empty()) return 1;
  std::sort(gFactors.begin(), gFactors.end());
  bench::BudgetHeadline("realtime_factor", gFactors[gFactors.size() / 2], 1.0, "x");
  return 0;
}
