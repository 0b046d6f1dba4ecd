#pragma once

#include <string>
#include <vector>

#include "ads/AdNetworkManager.h"
#include "ads/AdsManager.h"
#include "platform/adnet/SimulatedAdNetwork.h"
#include "platform/device/Device.h"
#include "platform/scene/ContentError.h"
#include "support/TestWorld.h"

namespace test {

/// The real level "Main" with a simulated ad network, wired as the composition root does it,
/// one frame in. Every frame waits for the network's events, so runs are exact; ads close
/// when the player presses their buttons. Only one may exist at a time (single instances).
class AdsScene {
 public:
  /// A quick network: fills every load after 0.5 s; ads play for 3 s.
  static platform::AdNetworkSettings QuickAds();

  explicit AdsScene(const platform::AdNetworkSettings& settings = QuickAds(), bool online = true);

  platform::FixedDevice device;
  platform::AdNetworkSettings settings;
  platform::SimulatedAdNetwork network;
  TestWorld t;  // after the network: the world's ads go before it
  std::vector<platform::ContentError> errors;

  [[nodiscard]] game::AdsManager& Ads() const;
  [[nodiscard]] game::AdNetworkManager& Adapter() const;
  [[nodiscard]] float TimeScale() const { return t.world.GetTime().timeScale; }
  /// Every loading problem, one a line.
  [[nodiscard]] std::string Errors() const;

  /// One hand-over of an item to a customer, counted and checked as the tray does it.
  void Deliver() const;
  /// A finger pressing and releasing the middle of the UI node at `path` (two frames).
  void Press(const char* path);
  /// A count of the exit report's "Ads" section; -1 when it is missing.
  [[nodiscard]] int Reported(const char* key);
  /// Whether the UI node at `path` is shown.
  [[nodiscard]] bool Shown(const char* path) const;
  /// Frames until `done` holds, at most `seconds`; whether it does.
  bool Until(const std::function<bool()>& done, double seconds = 5.0) {
    return t.StepUntil(done, seconds);
  }

  // The card's parts, as the player sees them.
  static constexpr const char* Card = "AdsManager/AdCanvas/Card";
  static constexpr const char* Close = "AdsManager/AdCanvas/Card/Close";
  static constexpr const char* Skip = "AdsManager/AdCanvas/Card/Skip";
  static constexpr const char* Unit = "AdsManager/AdCanvas/Card/Panel/Unit";
  static constexpr const char* Banner = "AdsManager/AdCanvas/Banner";
};

}  // namespace test
