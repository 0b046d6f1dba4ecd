// One frame of 10,000 float tweens with completion callbacks and churn (each completion starts
// the next tween on its target from inside the callback), against a plain struct-of-arrays
// tween loop doing the same work in the same run. Also counts heap allocations per frame in
// steady state (must be 0) with a counting operator new.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/scene/World.h"
#include "platform/tween/TweenSystem.h"
#include "support/Headline.h"
#include "support/Timing.h"

namespace {

constexpr int Count = 10'000;
// Long enough for every target to have churned many times and for the pooled slots and run
// lists to reach their high-water marks (the last growth comes near frame 5,300).
constexpr int WarmUpFrames = 6000;

// Durations 0.25 .. 1.5 s, end values 0 .. 1, spread so that ~150 tweens finish per frame.
float DurationFor(std::uint32_t serial) {
  return 0.25f + static_cast<float>(serial * 7919u % 100u) / 80.0f;
}
float EndFor(std::uint32_t serial) {
  return static_cast<float>(serial * 104729u % 1000u) / 1000.0f;
}

struct Figures {
  double oursNsPerTween = 0;
  double plainNsPerTween = 0;
  double allocationsPerFrame = -1;
} gFigures;

struct Cup final : platform::Object {
  float level = 0.0f;
  std::uint32_t serial = 0;
};

class Churn {
 public:
  Churn() : tweens_(*world_.AddSystem<platform::TweenSystem>()), cups_(Count) {
    for (int i = 0; i < Count; ++i) Start(static_cast<std::uint32_t>(i));
    for (int i = 0; i < WarmUpFrames; ++i) Frame();
  }
  void Frame() { world_.Step(platform::Time::FixedStep); }
  [[nodiscard]] float Sample() const { return cups_[Count / 2].level; }

 private:
  void Start(std::uint32_t i) {
    Cup& cup = cups_[i];
    ++cup.serial;
    tweens_
        .Create(cup, Level(), platform::TweenBlend::Lerp,
                platform::PackValue(EndFor(cup.serial + i)), DurationFor(cup.serial + i))
        .OnComplete([this, i] { Start(i); });
  }
  static const platform::TweenAccessor& Level() {
    static const platform::TweenAccessor Accessor = platform::TweenAccessor::Of<Cup, float>(
        [](const Cup& c) { return c.level; }, [](Cup& c, float v) { c.level = v; });
    return Accessor;
  }

  platform::World world_;
  platform::TweenSystem& tweens_;
  std::vector<Cup> cups_;
};

class PlainTweens {
 public:
  using Done = void (*)(PlainTweens&, std::uint32_t owner);

  PlainTweens() : levels_(Count), serials_(Count) {
    for (auto* v : {&start_, &change_, &elapsed_, &duration_}) v->reserve(Count);
    target_.reserve(Count);
    owner_.reserve(Count);
    done_.reserve(Count);
    finished_.reserve(Count);
    for (int i = 0; i < Count; ++i) Start(static_cast<std::uint32_t>(i));
    for (int i = 0; i < WarmUpFrames; ++i) Frame(platform::Time::FixedStep);
  }

  void Frame(float dt) {
    finished_.clear();
    const std::size_t n = elapsed_.size();
    for (std::size_t i = 0; i < n; ++i) {
      elapsed_[i] += dt;
      const float x = std::min(elapsed_[i] / duration_[i], 1.0f);
      *target_[i] = start_[i] + change_[i] * (-x * (x - 2.0f));
      if (x >= 1.0f) finished_.push_back(static_cast<std::uint32_t>(i));
    }
    // Last first, so that swapping the tail in keeps the remaining indices valid.
    for (auto it = finished_.rbegin(); it != finished_.rend(); ++it) {
      const std::uint32_t i = *it;
      const std::uint32_t owner = owner_[i];
      const Done done = done_[i];
      Remove(i);
      done(*this, owner);
    }
  }
  [[nodiscard]] float Sample() const { return levels_[Count / 2]; }

 private:
  void Start(std::uint32_t owner) {
    const std::uint32_t serial = ++serials_[owner];
    target_.push_back(&levels_[owner]);
    start_.push_back(levels_[owner]);
    change_.push_back(EndFor(serial + owner) - levels_[owner]);
    elapsed_.push_back(0.0f);
    duration_.push_back(DurationFor(serial + owner));
    owner_.push_back(owner);
    done_.push_back([](PlainTweens& p, std::uint32_t o) { p.Start(o); });
  }
  void Remove(std::uint32_t i) {
    const auto swapPop = [i](auto& v) {
      v[i] = v.back();
      v.pop_back();
    };
    swapPop(target_), swapPop(start_), swapPop(change_), swapPop(elapsed_), swapPop(duration_);
    swapPop(owner_), swapPop(done_);
  }

  std::vector<float> levels_;
  std::vector<std::uint32_t> serials_;
  std::vector<float*> target_;
  std::vector<float> start_, change_, elapsed_, duration_;
  std::vector<std::uint32_t> owner_;
  std::vector<Done> done_;
  std::vector<std::uint32_t> finished_;
};

// Our tweens' frames and the plain loop's in turns.
void TweenUpdate(benchmark::State& state) {
  Churn churn;
  PlainTweens plain;
  bench::TimedPair timed;
  for (auto _ : state)
    timed = bench::TimeInTurns(
        40, 100, [&] { churn.Frame(); },
        [&] {
          plain.Frame(platform::Time::FixedStep);
          benchmark::ClobberMemory();
        });
  benchmark::DoNotOptimize(churn.Sample());
  benchmark::DoNotOptimize(plain.Sample());
  gFigures.allocationsPerFrame = timed.ours.allocationsPerIteration;
  gFigures.oursNsPerTween = timed.ours.nsPerIteration / Count;
  gFigures.plainNsPerTween = timed.reference.nsPerIteration / Count;
  state.counters["allocs/frame"] = gFigures.allocationsPerFrame;
}
BENCHMARK(TweenUpdate)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  const Figures& f = gFigures;
  bench::Headline("tween_update", f.oursNsPerTween, f.plainNsPerTween, "ns");
  bench::ZeroHeadline("tween_allocs", f.allocationsPerFrame);
  return 0;
}
