#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace cortado {

/// The command line of `cortado` (see Options.cpp for the flags).
struct Options {
  bool headless = false;
  double minutes = 0.0;        ///< game minutes to run; 0: until closed (headless: 1)
  std::uint64_t seed = 1;      ///< the world's random generator
  bool seedGiven = false;      ///< `seed` came from --seed
  std::string saveDir;         ///< where the saves live; empty with `fresh`
  bool fresh = false;          ///< a new empty save kept in memory only
  std::string lang;            ///< language name for this run; empty: the stored or system one
  bool report = false;         ///< print the exit report as one JSON object
  std::string recordFile;      ///< write every input event with its frame here
  std::string replayFile;      ///< feed these recorded events back
  std::string scene;           ///< first scene; empty: "Loading" if present, else "Main"
  bool autoplay = false;       ///< the bot steers the joystick
  bool padsOnly = false;       ///< the bot only pays for pads: money moves by payments alone
  std::string screenshotFile;  ///< render one frame after `minutes` and write it as PNG
  std::string ads;             ///< the ad network's settings over its config (see --ads)
  std::string journal;         ///< append every value saved and its acknowledgement here
  std::string now;  ///< ISO UTC time the game's clock starts from; empty: the system's clock
};

/// Reads the command line into `options`. Returns the exit code when the program should stop
/// at once: 0 after --help (printed to `out`), non-zero after a plain one-line message on `err`
/// naming the flag and what it takes. Never throws.
std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options,
                                std::ostream& out, std::ostream& err);

}  // namespace cortado
