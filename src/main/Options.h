#pragma once

#include <cstdint>
#include <string>

namespace cortado {

/// The command line of `cortado` (see Main.cpp for the flags).
struct Options {
  bool headless = false;
  double minutes = 0.0;        ///< game minutes to run; 0: until closed (headless: 1)
  std::uint64_t seed = 1;      ///< the world's random generator
  std::string saveDir;         ///< where the saves live
  bool fresh = false;          ///< a new empty save in a temporary folder, removed at exit
  std::string lang;            ///< language name for this run; empty: the stored or system one
  bool report = false;         ///< print the exit report as one JSON object
  std::string recordFile;      ///< write every input event with its frame here
  std::string replayFile;      ///< feed these recorded events back
  std::string scene;           ///< first scene; empty: "Loading" if present, else "Main"
  bool autoplay = false;       ///< the bot steers the joystick
  bool padsOnly = false;       ///< the bot only pays for pads: money moves by payments alone
  std::string screenshotFile;  ///< render one frame after `minutes` and write it as PNG
  std::string ads;             ///< the ad network's settings over its config (see --ads)
  std::string now;  ///< ISO UTC time the game's clock starts from; empty: the system's clock
};

}  // namespace cortado
