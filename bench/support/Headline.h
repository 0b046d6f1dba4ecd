#pragma once

namespace bench {

/// Runs every registered benchmark (Google Benchmark's own flags apply).
void RunAll(int& argc, char** argv);

/// Prints one headline figure, `headline NAME value=<v><unit> reference=<r><unit> ratio=<v/r>`,
/// the line `scripts/bench` collects; lower is better.
void Headline(const char* name, double value, double reference, const char* unit);

/// A count that must stay at zero (allocations per frame): its reference is 0.
void ZeroHeadline(const char* name, double value);

/// The budget of one 60 Hz frame, the reference of whole-frame figures, in milliseconds.
constexpr double FrameBudgetMs = 16.7;

}  // namespace bench
