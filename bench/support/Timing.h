#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <utility>
#include <vector>

#include "support/Allocations.h"

namespace bench {

/// CPU time of this thread in milliseconds: the machine may be busy with other work.
inline double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// The middle of `values` (the upper one of an even count).
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

/// Runs `step` `settle` times, then times `timed` more: CPU milliseconds and allocations a step.
template <class Step>
std::pair<double, double> TimeSteps(Step step, int settle, int timed) {
  for (int i = 0; i < settle; ++i) step();
  const std::uint64_t allocationsBefore = AllocationCount();
  const double start = ThreadMs();
  for (int i = 0; i < timed; ++i) step();
  const double ms = ThreadMs() - start;
  const auto allocations = static_cast<double>(AllocationCount() - allocationsBefore);
  return {ms / timed, allocations / timed};
}

/// The same with `untimed()` before every step, off the clock and not counted (the player's
/// part of a frame: a bot choosing its input). A step counts only when `untimed()` returned
/// true before it (false: a frame that stands for nothing, the game paused); `timed` steps
/// that count are timed, out of at most ten times as many.
template <class Step, class Untimed>
std::pair<double, double> TimeSteps(Step step, int settle, int timed, Untimed untimed) {
  for (int i = 0; i < settle; ++i) {
    untimed();
    step();
  }
  std::uint64_t allocations = 0;
  double ms = 0;
  int counted = 0;
  for (int i = 0; counted < timed && i < 10 * timed; ++i) {
    if (!untimed()) {
      step();
      continue;
    }
    const std::uint64_t allocationsBefore = AllocationCount();
    const double start = ThreadMs();
    step();
    ms += ThreadMs() - start;
    allocations += AllocationCount() - allocationsBefore;
    ++counted;
  }
  const double n = std::max(counted, 1);
  return {ms / n, static_cast<double>(allocations) / n};
}

/// What one pass of a benchmark's timed loop measured.
struct Timed {
  double nsPerIteration = 0;
  double allocationsPerIteration = 0;
  std::uint64_t iterations = 0;
};

/// Runs `step` once per iteration of `state` and times the whole loop on the wall clock.
template <class Step>
Timed TimeIterations(benchmark::State& state, Step step) {
  const std::uint64_t allocationsBefore = AllocationCount();
  std::uint64_t iterations = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    step();
    ++iterations;
  }
  const double ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  const double n = static_cast<double>(iterations);
  return {ns / n, static_cast<double>(AllocationCount() - allocationsBefore) / n, iterations};
}

/// Times `call(side)` for `sides` set-ups in turns (0, 1, ..., 0, 1, ...), `calls` calls each per
/// round, so that whatever else the machine does meanwhile hits all alike. `switchTo(side)`
/// runs before each round, off the clock. Each side's time is its median round.
template <class Call, class SwitchTo>
std::vector<Timed> TimeSidesInTurns(int sides, int rounds, int calls, Call call,
                                    SwitchTo switchTo) {
  std::vector<std::vector<double>> perCall(static_cast<std::size_t>(sides));
  std::vector<std::uint64_t> allocations(static_cast<std::size_t>(sides), 0);
  for (int r = 0; r < rounds; ++r)
    for (int side = 0; side < sides; ++side) {
      switchTo(side);
      const std::uint64_t before = AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < calls; ++i) call(side);
      const double ns =
          std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
              .count();
      allocations[static_cast<std::size_t>(side)] += AllocationCount() - before;
      perCall[static_cast<std::size_t>(side)].push_back(ns / calls);
    }
  const auto n = static_cast<std::uint64_t>(rounds) * static_cast<std::uint64_t>(calls);
  std::vector<Timed> timed;
  for (int side = 0; side < sides; ++side) {
    std::vector<double>& v = perCall[static_cast<std::size_t>(side)];
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    timed.push_back(
        {v[v.size() / 2],
         static_cast<double>(allocations[static_cast<std::size_t>(side)]) / static_cast<double>(n),
         n});
  }
  return timed;
}

/// Ours and the reference, timed in turns.
struct TimedPair {
  Timed ours, reference;
};

/// Times `ours` and `reference` in turns (ours, reference, ours, reference...): see
/// TimeSidesInTurns; `switchTo(0)` comes before each round of ours, `switchTo(1)` before each
/// of the reference.
template <class Ours, class Reference, class SwitchTo>
TimedPair TimeInTurns(int rounds, int calls, Ours ours, Reference reference, SwitchTo switchTo) {
  const std::vector<Timed> timed = TimeSidesInTurns(
      2, rounds, calls, [&](int side) { side == 0 ? ours() : reference(); }, switchTo);
  return {timed[0], timed[1]};
}

/// The same without anything to switch between rounds.
template <class Ours, class Reference>
TimedPair TimeInTurns(int rounds, int calls, Ours ours, Reference reference) {
  return TimeInTurns(rounds, calls, ours, reference, [](int) {});
}

}  // namespace bench
