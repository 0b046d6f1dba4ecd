/*
 * Answers every load with a failure and draws nothing. Load failures, the completion of Initialize
 * and the callers' own actions share one queue, which Update runs in posting order. Nothing is
 * answered until Update is called.
 */
#include "platform/adnet/NeverFillAdNetwork.h"

#include <utility>

namespace platform {

// Serves as any format: loads fail, shows do nothing.
class NeverFillAdNetwork::Unfilled final : public FullScreenAd, public BannerView {
 public:
  explicit Unfilled(MainThreadActions& mainThread) : mainThread_(mainThread) {}

  // Replaces the contents and not the shared object, so a load already posted reports to the new
  // handlers.
  void SetEvents(AdEvents events) override { *events_ = std::move(events); }
  void Load(const AdRequest& /*request*/) override {
    // The answer comes at the next frame, unless the ad is gone by then.
    mainThread_.Post([events = std::weak_ptr<AdEvents>(events_)] {
      // The locked pointer keeps the handlers alive through the call, even if the handler destroys
      // its ad.
      if (const auto e = events.lock(); e && e->failedToLoad) e->failedToLoad("ads are off");
    });
  }
  [[nodiscard]] bool IsLoaded() const override { return false; }
  void Show() override {}
  void Hide() override {}

 private:
  MainThreadActions& mainThread_;
  // The ad is the lasting owner; posted loads hold weak pointers, which expire when it is
  // destroyed.
  std::shared_ptr<AdEvents> events_ = std::make_shared<AdEvents>();
};

void NeverFillAdNetwork::Initialize(std::function<void()> onComplete) {
  mainThread_.Post(std::move(onComplete));
}

std::unique_ptr<FullScreenAd> NeverFillAdNetwork::CreateRewardedAd(const std::string& /*unitId*/) {
  return std::make_unique<Unfilled>(mainThread_);
}

std::unique_ptr<FullScreenAd> NeverFillAdNetwork::CreateInterstitialAd(
    const std::string& /*unitId*/) {
  return std::make_unique<Unfilled>(mainThread_);
}

std::unique_ptr<BannerView> NeverFillAdNetwork::CreateBannerView(const std::string& /*unitId*/,
                                                                 AdSize /*size*/,
                                                                 AdPosition /*position*/) {
  return std::make_unique<Unfilled>(mainThread_);
}

void NeverFillAdNetwork::RunOnMainThread(std::function<void()> action) {
  mainThread_.Post(std::move(action));
}

void NeverFillAdNetwork::Update(float /*realSeconds*/) { mainThread_.RunPosted(); }

}  // namespace platform
