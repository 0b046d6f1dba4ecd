// The cost of the frame loop itself: 2,000 nodes with a trivial component each, stepped at
// 1/60 s, against a plain loop of virtual calls over as many objects in the same run; once with
// a component class open to derivation and once with a final one (most of the game's). Also
// counts heap allocations per frame in steady state (must be 0) with a counting operator new.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/scene/World.h"
#include "support/Headline.h"
#include "support/Timing.h"

namespace {

constexpr int Count = 2000;

class Spinner : public platform::Component {
 public:
  int ticks = 0;

 protected:
  void OnUpdate() override { ++ticks; }
};

class FinalSpinner final : public platform::Component {
 public:
  int ticks = 0;

 protected:
  void OnUpdate() override { ++ticks; }
};

struct Plain {
  virtual ~Plain() = default;
  virtual void Update() = 0;
};
struct PlainSpinner final : Plain {
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Figures {
  double frameNsPerComponent = 0;
  double finalFrameNsPerComponent = 0;
  double virtualNsPerObject = 0;
  double allocationsPerFrame = -1;
} gFigures;

template <class C>
std::unique_ptr<platform::World> MakeWorld() {
  auto world = std::make_unique<platform::World>();
  platform::Node* root = world->CreateNode("Root");
  for (int i = 0; i < Count; ++i) world->CreateNode("N", root)->AddComponent<C>();
  for (int i = 0; i < 10; ++i) world->Step(platform::Time::FixedStep);  // starts and first growth
  return world;
}

// The two worlds' frames and the plain loop in turns.
void FrameLoop(benchmark::State& state) {
  auto openWorld = MakeWorld<Spinner>();
  auto finalWorld = MakeWorld<FinalSpinner>();
  // Scattered like nodes are: one heap object each, called through a pointer array.
  std::vector<std::unique_ptr<Plain>> objects;
  for (int i = 0; i < Count; ++i) objects.push_back(std::make_unique<PlainSpinner>());
  std::vector<Plain*> calls;
  for (auto& o : objects) calls.push_back(o.get());
  std::vector<bench::Timed> timed;
  for (auto _ : state)
    timed = bench::TimeSidesInTurns(
        3, 40, 500,
        [&](int side) {
          if (side == 0) {
            openWorld->Step(platform::Time::FixedStep);
          } else if (side == 1) {
            finalWorld->Step(platform::Time::FixedStep);
          } else {
            for (Plain* p : calls) p->Update();
            benchmark::ClobberMemory();
          }
        },
        [](int) {});
  gFigures.allocationsPerFrame =
      timed[0].allocationsPerIteration + timed[1].allocationsPerIteration;
  gFigures.frameNsPerComponent = timed[0].nsPerIteration / Count;
  gFigures.finalFrameNsPerComponent = timed[1].nsPerIteration / Count;
  gFigures.virtualNsPerObject = timed[2].nsPerIteration / Count;
  state.counters["allocs/frame"] = gFigures.allocationsPerFrame;
  state.counters["frame_ns/component"] = gFigures.frameNsPerComponent;
  state.counters["final_frame_ns/component"] = gFigures.finalFrameNsPerComponent;
  state.counters["virtual_ns/object"] = gFigures.virtualNsPerObject;
}
BENCHMARK(FrameLoop)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  const Figures& f = gFigures;
  bench::Headline("frame_loop", f.frameNsPerComponent, f.virtualNsPerObject, "ns");
  bench::Headline("frame_loop_final", f.finalFrameNsPerComponent, f.virtualNsPerObject, "ns");
  bench::ZeroHeadline("frame_allocs", f.allocationsPerFrame);
  return 0;
}
