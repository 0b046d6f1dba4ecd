#include "support/Headline.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace bench {

void RunAll(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

void Headline(const char* name, double value, double reference, const char* unit) {
  std::printf("headline %s value=%.4g%s reference=%.4g%s ratio=%.4g\n", name, value, unit,
              reference, unit, reference != 0.0 ? value / reference : 0.0);
}

void ZeroHeadline(const char* name, double value) {
  std::printf("headline %s value=%.4g reference=0 ratio=%.4g\n", name, value, value);
}

}  // namespace bench
