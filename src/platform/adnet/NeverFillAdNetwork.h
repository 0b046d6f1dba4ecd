#pragma once

#include "platform/adnet/AdNetwork.h"
#include "platform/adnet/MainThreadActions.h"

namespace platform {

/// The network when ads are off or there is none: every load fails at the next frame, on the
/// main thread, and nothing is ever shown.
class NeverFillAdNetwork final : public AdNetwork {
 public:
  void Initialize(std::function<void()> onComplete) override;
  [[nodiscard]] std::unique_ptr<FullScreenAd> CreateRewardedAd(const std::string& unitId) override;
  [[nodiscard]] std::unique_ptr<FullScreenAd> CreateInterstitialAd(
      const std::string& unitId) override;
  [[nodiscard]] std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                             AdPosition position) override;
  void RunOnMainThread(std::function<void()> action) override;
  void Update(float realSeconds) override;

 private:
  class Unfilled;
  MainThreadActions mainThread_;
};

}  // namespace platform
