#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "progression/RandomEventType.h"

namespace game {

/// A bonus's badge in the HUD: "Content" slides in from the left showing the time left
/// ("01:20"), counts down in real time once it is in, and at 00:00 slides back out and is
/// destroyed. The slides run in game time. Main thread, per frame.
class EventState final : public platform::Component {
 public:
  bool isPlayCountdown = false;                    ///< counting down
  float eventCountdown = 0.0f;                     ///< real seconds left
  platform::Handle<platform::Text> countdownText;  ///< "Content/Countdown"

  static constexpr float SlideSeconds = 0.5f;  ///< in and out, game time
  static constexpr float HiddenX = -500.0f;    ///< where "Content" waits, canvas units

  /// Starts the badge of `type`: its picture, its full time, the slide in.
  void Init(RandomEventType type);

 protected:
  void OnUpdate() override;

 private:
  void ShowCountdown(float seconds);
  void SlideOut();
};

}  // namespace game
