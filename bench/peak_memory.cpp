// Peak resident memory of an hour of the game: `cortado --headless --fresh --autoplay --minutes
// 60`, started as a player starts it (the loading scene, then the shop) with the bot at the
// joystick, as the operating system counted it for the process. Against a budget of 64 MB.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "support/GameProcess.h"
#include "support/Headline.h"

namespace {

double gPeakMb = 0.0;

void PeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    const bench::GameRun run =
        bench::RunGame({"--headless", "--fresh", "--autoplay", "--minutes", "60"});
    if (!run.ok) {
      state.SkipWithError("the game's hour of autoplay failed");
      return;
    }
    gPeakMb = std::max(gPeakMb, run.peakRssMb);
  }
  state.counters["MB"] = gPeakMb;
}
BENCHMARK(PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  if (gPeakMb == 0.0) return 1;
  bench::BudgetHeadline("peak_memory", gPeakMb, 64.0, "MB");
  return 0;
}
