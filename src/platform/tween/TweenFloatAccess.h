#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/scene/Object.h"

namespace platform {

struct TweenAccessor;

/// One float value for one target.
struct TweenFloatWrite {
  Object* target = nullptr;
  float value = 0.0f;
};

/// A stretch of float values for one setter, from the short path of float tweens: one call
/// per stretch, with the setter compiled into its loop.
struct TweenFloatWrites {
  const TweenFloatWrite* items = nullptr;
  std::size_t count = 0;
  /// Out: how many writes have begun; raised before each, so that the tween system knows
  /// which values are out when a setter calls back into it.
  std::size_t* begun = nullptr;
  /// The writes stop after one that removed an object (a later target may be gone) or took a
  /// tween off the short path (a later value may be stale): either count then differs.
  std::uint64_t removals = 0;  ///< ObjectTable::Removals() when the values were worked out
  const std::uint64_t* laneExits = nullptr;
  std::uint64_t laneExitsBefore = 0;

  /// The loop of a float writer: `set(target, value)` in order while nothing stops it;
  /// returns how many it wrote.
  template <class Set>
  std::size_t WriteEach(Set set) const {
    // Copied: the stores below could otherwise make the compiler read them again.
    const TweenFloatWrite* const first = items;
    std::size_t* const progress = begun;
    const std::uint64_t* const exits = laneExits;
    const std::uint64_t removalsThen = removals, exitsThen = laneExitsBefore;
    const std::size_t n = count;
    for (std::size_t i = 0; i < n; ++i) {
      *progress = i + 1;
      set(*first[i].target, first[i].value);
      if (ObjectTable::Removals() != removalsThen || *exits != exitsThen) return i + 1;
    }
    return n;
  }
};

/// How the short path reads and writes the value of float tweens, compiled per setter.
struct TweenFloatAccess {
  float (*read)(Object& target, const TweenAccessor& self) = nullptr;
  std::size_t (*write)(const TweenFloatWrites& writes, const TweenAccessor& self) = nullptr;
};

/// The float accesses, numbered from 1 as each is first used; 0 is none. An accessor past the
/// last number gets 0 and its tweens keep to the full path. Process-wide like the code it
/// points at. Main thread only.
class TweenFloatAccesses {
 public:
  static std::uint16_t Add(TweenFloatAccess access) {
    if (count_ == Capacity) return 0;
    accesses_[count_] = access;
    return static_cast<std::uint16_t>(count_++);
  }
  static const TweenFloatAccess& Get(std::uint32_t number) { return accesses_[number]; }

 private:
  static constexpr std::size_t Capacity = 256;
  inline static TweenFloatAccess accesses_[Capacity] = {};  // constant-initialised
  inline static std::size_t count_ = 1;
};

}  // namespace platform
