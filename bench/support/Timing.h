#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "support/Allocations.h"

namespace bench {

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

/// Ours and the reference, timed in turns.
struct TimedPair {
  Timed ours, reference;
};

/// Times `ours` and `reference` in turns (ours, reference, ours, reference...), `calls` calls
/// each per round, so that whatever else the machine does meanwhile hits both alike. Each
/// side's time is its median round. `switchTo(0)` runs before each round of ours and
/// `switchTo(1)` before each of the reference, off the clock.
template <class Ours, class Reference, class SwitchTo>
TimedPair TimeInTurns(int rounds, int calls, Ours ours, Reference reference, SwitchTo switchTo) {
  std::vector<double> perCall[2];
  std::uint64_t allocations[2] = {0, 0};
  auto round = [&](int side, auto& call) {
    switchTo(side);
    const std::uint64_t before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) call();
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    allocations[side] += AllocationCount() - before;
    perCall[side].push_back(ns / calls);
  };
  for (int r = 0; r < rounds; ++r) {
    round(0, ours);
    round(1, reference);
  }
  const auto n = static_cast<std::uint64_t>(rounds) * static_cast<std::uint64_t>(calls);
  auto figure = [&](int side) {
    std::vector<double>& v = perCall[side];
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return Timed{v[v.size() / 2], static_cast<double>(allocations[side]) / static_cast<double>(n),
                 n};
  };
  return {figure(0), figure(1)};
}

/// The same without anything to switch between rounds.
template <class Ours, class Reference>
TimedPair TimeInTurns(int rounds, int calls, Ours ours, Reference reference) {
  return TimeInTurns(rounds, calls, ours, reference, [](int) {});
}

}  // namespace bench
