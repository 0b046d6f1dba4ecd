#include "presentation/PresentationComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "presentation/AudioManager.h"
#include "presentation/LanguageManager.h"
#include "presentation/SettingsManager.h"

namespace game {

void RegisterPresentationComponents(platform::ComponentRegistry& registry) {
  registry.Add<AudioManager>("AudioManager")
      .Field("audioSource", &AudioManager::audioSource)
      .Field("background", &AudioManager::background)
      .Field("unlockSource", &AudioManager::unlockSource);
  registry.Add<SettingsManager>("SettingsManager")
      .Field("musicBtn", &SettingsManager::musicBtn)
      .Field("soundBtn", &SettingsManager::soundBtn)
      .Field("vibrationBtn", &SettingsManager::vibrationBtn)
      .Field("prevBtn", &SettingsManager::prevBtn)
      .Field("nextBtn", &SettingsManager::nextBtn);
  registry.Add<LanguageManager>("LanguageManager");
}

}  // namespace game
