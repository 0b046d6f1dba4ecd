// From starting the game's process to its first drawn frame: `cortado --headless --fresh
// --scene Main` rendering one frame offscreen (EGL) into a picture, then exiting. The whole
// process counts (loading the libraries, the save, the scene and the fonts, the GPU context,
// the picture written and the exit), so the figure is an upper bound of what a player waits
// for. Several runs; the median counts, against a budget of 300 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/GameProcess.h"
#include "support/GameWorld.h"
#include "support/Headline.h"

namespace {

std::vector<double> gMs;

void StartupFirstFrame(benchmark::State& state) {
  bench::TempFolder folder;
  const std::string picture = (folder.Path() / "first.png").string();
  for (auto _ : state) {
    // One frame of game time: the picture is drawn after it.
    const bench::GameRun run = bench::RunGame({"--headless", "--fresh", "--scene", "Main",
                                               "--minutes", "0.0003", "--screenshot", picture});
    if (!run.ok) {
      state.SkipWithError("the game did not draw its first frame");
      return;
    }
    gMs.push_back(run.wallMs);
  }
  state.counters["ms"] = gMs.back();
}
BENCHMARK(StartupFirstFrame)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);  // software GL speaks GLES 3 then
  bench::RunAll(argc, argv);
  if (gMs.empty()) return 1;
  std::sort(gMs.begin(), gMs.end());
  bench::BudgetHeadline("startup_first_frame", gMs[gMs.size() / 2], 300.0, "ms");
  return 0;
}
