#pragma once

namespace bench {

/// Runs every registered benchmark (Google Benchmark's own flags apply).
void RunAll(int& argc, char** argv);

/// Prints one headline figure against a reference measured in the same run,
/// `headline NAME value=<v><unit> reference=<r><unit> ratio=<v/r>`, the line `scripts/bench`
/// collects; lower is better unless bench/goals says otherwise.
void Headline(const char* name, double value, double reference, const char* unit);

/// The same against a fixed figure (the 16.7 ms of a frame, real time) rather than a
/// measurement: `budget=<b><unit>` in place of `reference=`.
void BudgetHeadline(const char* name, double value, double budget, const char* unit);

/// A count that must stay at zero (allocations per frame): its budget is 0.
void ZeroHeadline(const char* name, double value);

/// The budget of one 60 Hz frame, for whole-frame figures, in milliseconds.
constexpr double FrameBudgetMs = 16.7;

}  // namespace bench
