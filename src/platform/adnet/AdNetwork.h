#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

/// What a network may use to pick an ad. Built fresh from its builder; there are no options yet.
class AdRequest {
 public:
  class Builder {
   public:
    [[nodiscard]] AdRequest Build() const { return {}; }
  };
};

/// The kinds of ad a network serves.
enum class AdFormat : std::uint8_t {
  Rewarded,      // full screen; earns a reward when watched to the end
  Interstitial,  // full screen, between moments of play
  Banner,        // a strip over the game
};

/// Banner sizes: the smart banner spans the screen's width at a height that suits the screen.
enum class AdSize : std::uint8_t { SmartBanner };
/// Where a banner sits.
enum class AdPosition : std::uint8_t { Bottom };

/// What one ad tells its owner. A network raises these on its own thread (any thread, one
/// event of an ad at a time, in the order they happen), so a handler must only hand the news to
/// the main thread. Set them before loading; an empty handler is skipped.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& reason)> failedToLoad;
  std::function<void()> opening;           ///< full screen: the ad now covers the game
  std::function<void()> userEarnedReward;  ///< rewarded: watched to the end; before `closed`
  std::function<void()> closed;            ///< full screen: the ad left the screen
};

/// A rewarded or interstitial ad. An ad is loaded once and shown once. Destroying it ends its
/// events: none runs after the destructor returns. Main thread.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual void SetEvents(AdEvents events) = 0;
  /// Asks for an ad; `loaded` or `failedToLoad` follows.
  virtual void Load(const AdRequest& request) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  /// Puts a loaded ad on the screen (it is then no longer loaded); nothing otherwise.
  virtual void Show() = 0;
};

/// A banner strip. Raises `loaded` and `failedToLoad` only. Destroying it takes it off the
/// screen and ends its events. Main thread.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void SetEvents(AdEvents events) = 0;
  virtual void Load(const AdRequest& request) = 0;
  /// Shows a loaded banner; nothing otherwise.
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

/// An ad network: initialisation, the three formats and a way back to the main thread. The
/// service outlives the world and every ad it made. Main thread unless said otherwise.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  /// Starts the network; `onComplete` runs on the network's thread once it is ready. Ads may
  /// be made and loaded before that.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  [[nodiscard]] virtual std::unique_ptr<FullScreenAd> CreateRewardedAd(
      const std::string& unitId) = 0;
  [[nodiscard]] virtual std::unique_ptr<FullScreenAd> CreateInterstitialAd(
      const std::string& unitId) = 0;
  [[nodiscard]] virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId,
                                                                     AdSize size,
                                                                     AdPosition position) = 0;
  /// Runs `action` on the main thread at the next frame. Any thread.
  virtual void RunOnMainThread(std::function<void()> action) = 0;

  /// The frame's turn (AdNetworkSystem calls it): runs the actions sent to the main thread and
  /// advances the network's timers by `realSeconds`, which pass at any time scale.
  virtual void Update(float realSeconds) = 0;
};

}  // namespace platform
