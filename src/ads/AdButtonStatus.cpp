/*
 * Sets the button and the spinner together from one readiness value, taken from the refresh event
 * or, on enabling, from the scheduler.
 */
#include "ads/AdButtonStatus.h"

#include "ads/AdsManager.h"
#include "platform/tween/Tween.h"

namespace game {

void AdButtonStatus::OnCreate() {
  button_ = GetNode().GetComponent<platform::Button>();
  adLoad_ = GetNode().Find("AdLoad");
  if (adLoad_) {
    // A relative full turn ends at the angle it began with, so the restart shows no jump.
    platform::Tween::Rotate(*adLoad_, {0.0f, 0.0f, -360.0f}, SpinTime, platform::TweenSpace::Local)
        .SetRelative()
        .SetLoops(-1, platform::LoopType::Restart);
  }
}

void AdButtonStatus::OnEnable() {
  subscription_ = BaseAction::SubscribeRefreshAdBtn(
      [self = platform::Handle<AdButtonStatus>(this)](bool isLoaded) {
        if (self) self->RefreshAdBtn(isLoaded);
      });
  // Events raised while disabled were not received, so the current state is read here.
  const AdsManager* ads = AdsManager::Instance();
  RefreshAdBtn(ads && ads->RewardedIsLoaded());
}

void AdButtonStatus::OnDisable() {
  BaseAction::UnsubscribeRefreshAdBtn(subscription_);
  subscription_ = 0;
}

void AdButtonStatus::OnDestroy() {
  // The spin loops without end and has to be stopped explicitly.
  if (adLoad_) platform::Tween::Kill(*adLoad_);
}

void AdButtonStatus::RefreshAdBtn(bool isLoaded) {
  // Without a scheduler the callers grant rewards themselves, as with the fallback.
  const AdsManager* ads = AdsManager::Instance();
  const bool ready = isLoaded || !ads || ads->IsNotAd();
  if (button_) button_->SetInteractable(ready);
  if (adLoad_) adLoad_->SetActive(!ready);
}

}  // namespace game
