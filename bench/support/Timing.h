#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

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

}  // namespace bench
