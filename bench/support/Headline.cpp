/*
 * Runs the registered benchmarks and prints figures as single `headline` lines on standard output.
 */
#include "support/Headline.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace bench {
namespace {

void Print(const char* name, double value, const char* against, double reference,
           const char* unit) {
  // A reference of 0 gives ratio 0 rather than a division by zero; 8.35 against 16.7 gives 0.5.
  std::printf("headline %s value=%.4g%s %s=%.4g%s ratio=%.4g\n", name, value, unit, against,
              reference, unit, reference != 0.0 ? value / reference : 0.0);
}

}  // namespace

void RunAll(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

void Headline(const char* name, double value, double reference, const char* unit) {
  Print(name, value, "reference", reference, unit);
}

void BudgetHeadline(const char* name, double value, double budget, const char* unit) {
  Print(name, value, "budget", budget, unit);
}

void ZeroHeadline(const char* name, double value) {
  // Nothing can be divided by a budget of 0, so the count doubles as the ratio: 3 allocations
  // print ratio=3.
  std::printf("headline %s value=%.4g budget=0 ratio=%.4g\n", name, value, value);
}

}  // namespace bench
