#pragma once

#include <memory>
#include <random>
#include <vector>

#include "platform/adnet/AdEventThread.h"
#include "platform/adnet/AdNetwork.h"
#include "platform/adnet/AdNetworkSettings.h"
#include "platform/adnet/AdScreen.h"
#include "platform/adnet/MainThreadActions.h"

namespace platform {

class Device;

/// An ad network that needs no server. A load answers `latency` real seconds later: filled when
/// a seeded draw falls under `fillRate`, failed when it does not or when the device is offline.
/// A shown full-screen ad plays for `adLength` real seconds on the game's own screen (AdScreen,
/// drawn by AdOverlay) and closes when the player closes it, or by itself once played when
/// `autoClose` is set; a rewarded ad earns its reward when it has played to the end, before it
/// closes. One full-screen ad at a time: showing another meanwhile does nothing. Events come
/// from its own thread (AdEventThread), which receives them at the end of each frame's turn.
/// Timers run on the frames' real time and draws happen in the frame, so a headless run with
/// `deterministic` is the same every time.
/// Destroy the ads it made before it. The state of a destroyed ad is kept and serves the next
/// ad made, so that a steady round of loads and shows needs no heap; events still on their way
/// for the old ad are told apart by the state's generation and dropped.
class SimulatedAdNetwork final : public AdNetwork, public AdScreen {
 public:
  /// `device` (null: always online) tells whether a network is reachable.
  SimulatedAdNetwork(const AdNetworkSettings& settings, const Device* device);
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  /// `onComplete` is raised at the next frame.
  void Initialize(std::function<void()> onComplete) override;
  [[nodiscard]] std::unique_ptr<FullScreenAd> CreateRewardedAd(const std::string& unitId) override;
  [[nodiscard]] std::unique_ptr<FullScreenAd> CreateInterstitialAd(
      const std::string& unitId) override;
  [[nodiscard]] std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                             AdPosition position) override;
  void RunOnMainThread(std::function<void()> action) override;
  void Update(float realSeconds) override;

  [[nodiscard]] const ShownAd* Shown() const override { return shownAd_ ? &shown_ : nullptr; }
  [[nodiscard]] bool BannerShown() const override { return banner_ != nullptr; }
  void CloseShown() override;

 private:
  struct Ad;
  class Handout;
  class FullScreen;
  class Banner;
  enum class Event : std::uint8_t { Loaded, NoNetwork, NoFill, Opening, EarnedReward, Closed };
  struct PendingLoad {
    Ad* ad = nullptr;
    double due = 0.0;  ///< real seconds on the network's clock
  };

  Ad& MakeAd(AdFormat format, const std::string& unitId);
  void Load(Ad& ad);
  void Show(Ad& ad);
  void ShowBanner(Ad& ad);
  void HideBanner(Ad& ad);
  void Drop(Ad& ad);
  void Answer(Ad& ad);
  void Play(float realSeconds);
  void Raise(Ad& ad, Event event);
  bool Fills();

  AdNetworkSettings settings_;
  const Device* device_;
  std::mt19937_64 random_;
  double now_ = 0.0;  // real seconds of the frames so far
  std::function<void()> onInitialized_;
  std::vector<std::unique_ptr<Ad>> ads_;  // every state made; the event thread reads them
  std::vector<Ad*> freeAds_;              // those of destroyed ads, for the next ones
  std::vector<PendingLoad> loads_;        // in the order they were asked
  Ad* shownAd_ = nullptr;                 // the full-screen ad on the screen
  ShownAd shown_;
  bool earned_ = false;
  Ad* banner_ = nullptr;                       // the banner on the screen
  std::vector<std::function<void()>> raised_;  // events for the thread at the end of the frame
  MainThreadActions mainThread_;
  AdEventThread events_;  // last: its thread ends before the rest goes
};

}  // namespace platform
