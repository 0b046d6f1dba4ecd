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

void FrameLoop(benchmark::State& state) {
  auto world = MakeWorld<Spinner>();
  const bench::Timed timed =
      bench::TimeIterations(state, [&] { world->Step(platform::Time::FixedStep); });
  gFigures.allocationsPerFrame = timed.allocationsPerIteration;
  gFigures.frameNsPerComponent = timed.nsPerIteration / Count;
  state.SetItemsProcessed(static_cast<std::int64_t>(timed.iterations) * Count);
  state.counters["allocs/frame"] = gFigures.allocationsPerFrame;
}
BENCHMARK(FrameLoop)->MinTime(0.5);

void FinalFrameLoop(benchmark::State& state) {
  auto world = MakeWorld<FinalSpinner>();
  const bench::Timed timed =
      bench::TimeIterations(state, [&] { world->Step(platform::Time::FixedStep); });
  gFigures.finalFrameNsPerComponent = timed.nsPerIteration / Count;
  state.SetItemsProcessed(static_cast<std::int64_t>(timed.iterations) * Count);
}
BENCHMARK(FinalFrameLoop)->MinTime(0.5);

void VirtualLoop(benchmark::State& state) {
  // Scattered like nodes are: one heap object each, called through a pointer array.
  std::vector<std::unique_ptr<Plain>> objects;
  for (int i = 0; i < Count; ++i) objects.push_back(std::make_unique<PlainSpinner>());
  std::vector<Plain*> calls;
  for (auto& o : objects) calls.push_back(o.get());
  const bench::Timed timed = bench::TimeIterations(state, [&] {
    for (Plain* p : calls) p->Update();
    benchmark::ClobberMemory();
  });
  gFigures.virtualNsPerObject = timed.nsPerIteration / Count;
  state.SetItemsProcessed(static_cast<std::int64_t>(timed.iterations) * Count);
}
BENCHMARK(VirtualLoop)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  const Figures& f = gFigures;
  bench::Headline("frame_loop", f.frameNsPerComponent, f.virtualNsPerObject, "ns");
  bench::Headline("frame_loop_final", f.finalFrameNsPerComponent, f.virtualNsPerObject, "ns");
  bench::ZeroHeadline("frame_allocs", f.allocationsPerFrame);
  return 0;
}
