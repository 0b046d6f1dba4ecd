#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ContentError.h"

namespace platform {

/// Which network serves the ads.
enum class AdNetworkKind : std::uint8_t {
  Simulated,  // loads after a latency, fills at a rate, plays its ads on the game's screen
  NeverFill,  // every load fails: ads switched off, or no network at all
};

/// The ad units of one account: a unit identifier per format.
struct AdUnitIds {
  std::string rewarded;
  std::string interstitial;
  std::string banner;
};

/// How the ads of a run are served: the committed config (AdNetworkSettingsFile), then the
/// `--ads` flag, then the mode's own choices.
struct AdNetworkSettings {
  AdNetworkKind network = AdNetworkKind::Simulated;
  float fillRate = 0.85f;  ///< chance that a load fills, 0..1
  float latency = 1.5f;    ///< real seconds from a load to its answer
  float adLength = 5.0f;   ///< real seconds a full-screen ad plays before it may be closed
  AdUnitIds release{"cortado-rewarded-main", "cortado-interstitial-main", "cortado-banner-main"};
  AdUnitIds test{"sim-test-rewarded", "sim-test-interstitial", "sim-test-banner"};
  // Not in the file: set for the mode.
  bool autoClose = false;      ///< a full-screen ad closes by itself once played (headless)
  bool deterministic = false;  ///< each frame waits for the events it raised (headless)
  std::uint64_t seed = 1;      ///< the fill draws
};

/// The committed config, a resource path ("GameData/AdNetwork.json").
inline constexpr std::string_view AdNetworkSettingsFile = "GameData/AdNetwork.json";

/// Applies the config `json` (keys "network": "simulated" or "none", "fillRate", "latency",
/// "adLength", and "units" with "release" and "test" objects of "rewarded", "interstitial",
/// "banner"). A key that is missing keeps its value; one that is wrong keeps it too and is
/// reported, with `file` as its place.
std::vector<ContentError> ReadAdNetworkSettings(std::string_view json, std::string_view file,
                                                AdNetworkSettings& settings);

/// Applies the `--ads` flag: comma-separated items, each a network ("simulated", "none") or a
/// setting ("fill=0.5", "latency=2", "length=5"). False, with the bad item in `error`, when an
/// item is unknown or out of range (`settings` may then be partly changed).
bool ApplyAdNetworkFlag(std::string_view text, AdNetworkSettings& settings, std::string* error);

}  // namespace platform
