#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

/// The loading scene: reads the player state, keeps the device awake and running in the
/// background, and loads "Main" with a filling bar and a percentage.
class LoadingManager final : public platform::Component {
 public:
  platform::Handle<platform::Image> progress;  ///< the bar (fill amount 0..1)
  platform::Handle<platform::Text> progressText;

  /// Loads "Main" with activation held, showing whole percentages until the engine reports
  /// 0.9, then a full bar and "100%", and lets it activate.
  platform::Routine LoadLevel();

 protected:
  void OnStart() override;

 private:
  void Show(float fill, const char* text);
};

}  // namespace game
