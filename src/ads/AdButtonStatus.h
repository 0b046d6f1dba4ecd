#pragma once

#include "core/BaseAction.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

namespace game {

/// Sits on every button that asks for a rewarded ad (a Button on its node and a child
/// "AdLoad", the spinner): the button is pressable while a rewarded ad is ready or the
/// fallback grants rewards without one; otherwise it is not, and "AdLoad" shows and spins.
/// Follows the ad-button event while enabled. Main thread.
class AdButtonStatus : public platform::Component {
 public:
  /// Seconds per turn of the spinner.
  static constexpr float SpinTime = 2.0f;

  /// The ad-button event: ready = `isLoaded`, or the fallback is on.
  void RefreshAdBtn(bool isLoaded);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Handle<platform::Button> button_;
  platform::Handle<platform::Node> adLoad_;
  BaseAction::Subscription subscription_ = 0;
};

}  // namespace game
