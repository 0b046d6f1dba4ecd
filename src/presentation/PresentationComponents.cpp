/*
 * Tells the component registry which names scene files use for these components and which members
 * they may set. Add ties a type to its name, and each chained Field ties a name to a member
 * pointer. The strings are what scene files are matched by, so a C++ member can be renamed freely
 * while its string stays, but a changed string no longer fits scenes that use the old one.
 */
#include "presentation/PresentationComponents.h"

#include "actors/DragController.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/AudioManager.h"
#include "presentation/ComfortSettings.h"
#include "presentation/IdleSpin.h"
#include "presentation/LanguageManager.h"
#include "presentation/MenuButton.h"
#include "presentation/MenuManager.h"
#include "presentation/ParticleSystemStatus.h"
#include "presentation/PuffMotion.h"
#include "presentation/SceneUiRotate.h"
#include "presentation/SettingsManager.h"

namespace game {

void RegisterPresentationComponents(platform::ComponentRegistry& registry) {
  // Registered ahead of MenuButton, whose `action` field is of this type.
  registry.AddEnum<MenuAction>();

  // The panels' sequence handles are public too but are left out on purpose: MenuManager builds
  // them at run time.
  registry.Add<MenuManager>("MenuManager")
      .Field("signInPage", &MenuManager::signInPage)
      .Field("missionPage", &MenuManager::missionPage)
      .Field("settingPage", &MenuManager::settingPage)
      .Field("staffDetail", &MenuManager::staffDetail)
      .Field("magnetDetail", &MenuManager::magnetDetail)
      .Field("drag", &MenuManager::drag)
      .Field("touch", &MenuManager::touch)
      .Field("moneyPrefab", &MenuManager::moneyPrefab)
      .Field("canvas", &MenuManager::canvas)
      .Field("assetMoneyIcon", &MenuManager::assetMoneyIcon)
      .Field("moneyAnimContent", &MenuManager::moneyAnimContent)
      .Field("moneyText", &MenuManager::moneyText)
      .Field("hideList", &MenuManager::hideList);
  // The member starts as PlayCheckSound, so a button whose action is never set just clicks.
  registry.Add<MenuButton>("MenuButton").Field("action", &MenuButton::action);

  // Needs no fields, as it works on the effect and the node it sits on.
  registry.Add<ParticleSystemStatus>("ParticleSystemStatus");
  // Finds the main camera by itself, so there is nothing to set.
  registry.Add<SceneUiRotate>("SceneUiRotate");
  registry.Add<IdleSpin>("IdleSpin")
      .Field("model", &IdleSpin::model)
      .Field("turns", &IdleSpin::turns)
      .Field("bobHeight", &IdleSpin::bobHeight);
  // Only the tuning values are set here; the puffs are taken from the node's children in OnCreate.
  registry.Add<PuffMotion>("PuffMotion")
      .Field("inward", &PuffMotion::inward)
      .Field("turns", &PuffMotion::turns)
      .Field("rise", &PuffMotion::rise);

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
  registry.Add<ComfortSettings>("ComfortSettings")
      .Field("joystick", &ComfortSettings::joystick)
      .Field("sidePrevBtn", &ComfortSettings::sidePrevBtn)
      .Field("sideNextBtn", &ComfortSettings::sideNextBtn)
      .Field("sideText", &ComfortSettings::sideText)
      .Field("largeTextBtn", &ComfortSettings::largeTextBtn);
}

}  // namespace game
