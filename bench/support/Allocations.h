#pragma once

#include <cstdint>

namespace bench {

/// Heap allocations made through operator new since the program started. Benchmarks compare
/// two readings around their steady-state frames: the hot paths must allocate nothing.
std::uint64_t AllocationCount();

}  // namespace bench
