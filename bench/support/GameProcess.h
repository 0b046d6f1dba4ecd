#pragma once

#include <string>
#include <vector>

namespace bench {

/// What one run of the game's executable took.
struct GameRun {
  bool ok = false;         ///< it started and exited with 0
  double wallMs = 0.0;     ///< from just before the process was started to its exit
  double peakRssMb = 0.0;  ///< its peak resident memory, megabytes
};

/// Runs the game built next to the benchmarks (`cortado`) with `arguments`, its output thrown
/// away, and waits for it to end.
GameRun RunGame(const std::vector<std::string>& arguments);

}  // namespace bench
