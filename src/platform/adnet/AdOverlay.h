#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace platform {

/// Draws what the world's ad screen (AdScreen) shows, on an overlay canvas above the game's:
/// the full-screen card with a countdown while the ad plays, then a close button; a rewarded ad
/// can be skipped while it plays, earning nothing; and the banner strip. The card covers the
/// whole screen, so no press reaches the game under it. Main thread, per frame.
class AdOverlay final : public Component {
 public:
  Handle<Node> card;           ///< shown while a full-screen ad is on the screen
  Handle<Node> countdown;      ///< shown while the ad plays
  Handle<Text> countdownText;  ///< the whole seconds left
  Handle<Button> closeButton;  ///< shown once the ad has played
  Handle<Button> skipButton;   ///< shown while a rewarded ad plays
  Handle<Text> unitText;       ///< the ad unit, in small print
  Handle<Node> banner;         ///< shown while a banner is

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Close();

  int shownSeconds_ = -1;  // the countdown's text, to write it only when it changes
};

}  // namespace platform
