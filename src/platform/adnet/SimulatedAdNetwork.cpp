#include "platform/adnet/SimulatedAdNetwork.h"

#include <mutex>
#include <new>
#include <utility>

#include "platform/device/Device.h"

namespace platform {

struct SimulatedAdNetwork::Ad {
  AdFormat format = AdFormat::Rewarded;
  std::string unitId;
  // Main thread.
  bool loading = false;
  bool loaded = false;
  // Shared with the event thread: the owner may drop the ad while one of its events is raised.
  std::mutex eventsLock;
  AdEvents events;
  std::uint32_t generation = 0;  // one more for each ad this state has served
};

// What the objects handed to owners share: their state in the network, dropped with them.
class SimulatedAdNetwork::Handout {
 public:
  Handout(SimulatedAdNetwork& network, Ad& ad) : network_(network), ad_(ad) {}
  Handout(const Handout&) = delete;
  Handout& operator=(const Handout&) = delete;

 protected:
  ~Handout() { network_.Drop(ad_); }

  void Subscribe(AdEvents events) {
    std::lock_guard<std::mutex> held(ad_.eventsLock);
    ad_.events = std::move(events);
  }

  SimulatedAdNetwork& network_;
  Ad& ad_;
};

class SimulatedAdNetwork::FullScreen final : public FullScreenAd, Handout {
 public:
  using Handout::Handout;

  // A new one follows each close and each failed load all game long: the memory of those
  // destroyed serves the next (main thread).
  static void* operator new(std::size_t size) {
    if (Spare* spare = std::exchange(spares_, spares_ ? spares_->next : nullptr)) return spare;
    return ::operator new(size);
  }
  static void operator delete(void* memory, std::size_t /*size*/) noexcept {
    spares_ = new (memory) Spare{spares_};
  }

  void SetEvents(AdEvents events) override { Subscribe(std::move(events)); }
  void Load(const AdRequest& /*request*/) override { network_.Load(ad_); }
  [[nodiscard]] bool IsLoaded() const override { return ad_.loaded; }
  void Show() override { network_.Show(ad_); }

 private:
  struct Spare {
    Spare* next;
  };
  static inline Spare* spares_ = nullptr;  // never freed: kept for the next ads
};

class SimulatedAdNetwork::Banner final : public BannerView, Handout {
 public:
  using Handout::Handout;

  void SetEvents(AdEvents events) override { Subscribe(std::move(events)); }
  void Load(const AdRequest& /*request*/) override { network_.Load(ad_); }
  void Show() override { network_.ShowBanner(ad_); }
  void Hide() override { network_.HideBanner(ad_); }
};

SimulatedAdNetwork::SimulatedAdNetwork(const AdNetworkSettings& settings, const Device* device)
    : settings_(settings), device_(device), random_(settings.seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
  onInitialized_ = std::move(onComplete);
}

SimulatedAdNetwork::Ad& SimulatedAdNetwork::MakeAd(AdFormat format, const std::string& unitId) {
  if (freeAds_.empty()) {
    ads_.push_back(std::make_unique<Ad>());
    freeAds_.push_back(ads_.back().get());
  }
  Ad& ad = *freeAds_.back();
  freeAds_.pop_back();
  ad.format = format;
  ad.unitId = unitId;  // the same units come back: the string keeps its room
  ad.loading = false;
  ad.loaded = false;
  return ad;
}

std::unique_ptr<FullScreenAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& unitId) {
  return std::make_unique<FullScreen>(*this, MakeAd(AdFormat::Rewarded, unitId));
}

std::unique_ptr<FullScreenAd> SimulatedAdNetwork::CreateInterstitialAd(const std::string& unitId) {
  return std::make_unique<FullScreen>(*this, MakeAd(AdFormat::Interstitial, unitId));
}

std::unique_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string& unitId,
                                                                 AdSize /*size*/,
                                                                 AdPosition /*position*/) {
  return std::make_unique<Banner>(*this, MakeAd(AdFormat::Banner, unitId));
}

void SimulatedAdNetwork::RunOnMainThread(std::function<void()> action) {
  mainThread_.Post(std::move(action));
}

void SimulatedAdNetwork::Load(Ad& ad) {
  if (ad.loading) return;
  ad.loading = true;
  loads_.push_back({&ad, now_ + settings_.latency});
}

void SimulatedAdNetwork::Show(Ad& ad) {
  if (!ad.loaded || shownAd_) return;
  ad.loaded = false;  // each ad plays once
  shownAd_ = &ad;
  shown_.format = ad.format;
  shown_.unitId = ad.unitId;
  shown_.length = settings_.adLength;
  shown_.elapsed = 0.0f;
  earned_ = false;
  Raise(ad, Event::Opening);
}

void SimulatedAdNetwork::ShowBanner(Ad& ad) {
  if (ad.loaded) banner_ = &ad;
}

void SimulatedAdNetwork::HideBanner(Ad& ad) {
  if (banner_ == &ad) banner_ = nullptr;
}

void SimulatedAdNetwork::CloseShown() {
  if (!shownAd_) return;
  Raise(*shownAd_, Event::Closed);
  shownAd_ = nullptr;
}

void SimulatedAdNetwork::Drop(Ad& ad) {
  {
    std::lock_guard<std::mutex> held(ad.eventsLock);  // waits for an event being raised
    ++ad.generation;                                  // the events still on their way lapse
    ad.events = {};
  }
  std::erase_if(loads_, [&ad](const PendingLoad& p) { return p.ad == &ad; });
  if (shownAd_ == &ad) shownAd_ = nullptr;
  if (banner_ == &ad) banner_ = nullptr;
  freeAds_.push_back(&ad);
}

void SimulatedAdNetwork::Update(float realSeconds) {
  now_ += realSeconds;
  mainThread_.RunPosted();
  if (onInitialized_) raised_.push_back(std::exchange(onInitialized_, nullptr));
  for (std::size_t i = 0; i < loads_.size();) {
    if (loads_[i].due > now_) {
      ++i;
      continue;
    }
    Ad& ad = *loads_[i].ad;
    loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
    Answer(ad);
  }
  Play(realSeconds);
  // Handed over only here, so that what happened between frames reaches the thread at the
  // same point of the frame as the rest.
  for (auto& event : raised_) events_.Post(std::move(event));
  raised_.clear();
  events_.Tick();
  if (settings_.deterministic) events_.WaitIdle();
}

void SimulatedAdNetwork::Answer(Ad& ad) {
  ad.loading = false;
  if (device_ && !device_->IsNetworkReachable()) {
    Raise(ad, Event::NoNetwork);
  } else if (Fills()) {
    ad.loaded = true;
    Raise(ad, Event::Loaded);
  } else {
    Raise(ad, Event::NoFill);
  }
}

void SimulatedAdNetwork::Play(float realSeconds) {
  if (!shownAd_) return;
  shown_.elapsed += realSeconds;
  if (shown_.elapsed < shown_.length) return;
  if (shown_.format == AdFormat::Rewarded && !earned_) {
    earned_ = true;
    Raise(*shownAd_, Event::EarnedReward);
  }
  if (settings_.autoClose) CloseShown();
}

void SimulatedAdNetwork::Raise(Ad& ad, Event event) {
  // Plain values only, small enough for the closure to need no heap; the state outlives the
  // event thread.
  raised_.push_back([state = &ad, generation = ad.generation, event] {
    std::lock_guard<std::mutex> held(state->eventsLock);
    if (state->generation != generation) return;  // its ad was destroyed
    const AdEvents& e = state->events;
    switch (event) {
      case Event::Loaded:
        if (e.loaded) e.loaded();
        break;
      case Event::NoNetwork:
        if (e.failedToLoad) e.failedToLoad("no network");
        break;
      case Event::NoFill:
        if (e.failedToLoad) e.failedToLoad("no fill");
        break;
      case Event::Opening:
        if (e.opening) e.opening();
        break;
      case Event::EarnedReward:
        if (e.userEarnedReward) e.userEarnedReward();
        break;
      case Event::Closed:
        if (e.closed) e.closed();
        break;
    }
  });
}

bool SimulatedAdNetwork::Fills() {
  const double draw = static_cast<double>(random_() >> 11) * 0x1.0p-53;  // [0, 1)
  return draw < settings_.fillRate;
}

}  // namespace platform
