#pragma once

#include <cstdint>

namespace platform {

/// The game's one uniform generator (xoshiro256**), seedable for replays and tests.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  /// An integer in [min, max): the upper bound is excluded; returns min when max <= min.
  int Range(int min, int max);
  /// A float in [min, max], both ends included.
  float Range(float min, float max);
  /// A float in [0, 1], both ends included.
  float Value() { return Range(0.0f, 1.0f); }
  std::uint64_t Next();

 private:
  std::uint64_t s_[4] = {};
};

}  // namespace platform
