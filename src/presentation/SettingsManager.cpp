/*
 * Keeps the player's switches in one record that is loaded at creation, shown on the toggles at
 * start and written back after a flip. The order matters: OnCreate fills settingsData before
 * OnStart copies it to the toggles, and listeners are added last. Clicks reach HandleSetting or
 * SwitchLanguage through handles, so a callback that outlives the manager does nothing. Scene
 * references, services and other managers are checked before use, and a missing one skips just its
 * own step.
 */
#include "presentation/SettingsManager.h"

#include "core/Config.h"
#include "core/Data.h"
#include "platform/device/Device.h"
#include "platform/scene/World.h"
#include "platform/storage/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "presentation/AudioManager.h"
#include "presentation/LanguageManager.h"

namespace game {

void SettingsManager::OnCreate() {
  Singleton::OnCreate();
  // A duplicate stops here without loading the record or adding a report, so its report_ stays
  // unset, which OnDestroy checks.
  if (Instance() != this) return;
  if (auto* store = GetWorld().Service<platform::PreferenceStore>())
    platform::LoadPreference(*store, Data::Settings, settingsData);
  report_ = GetWorld().GetReport().Add("Settings", [this](platform::ReportWriter& out) {
    out.Flag("music", settingsData.music);
    out.Flag("sound", settingsData.sound);
    out.Flag("vibration", settingsData.vibration);
    out.Number("vibrations", vibrations_);
  });
}

void SettingsManager::OnDestroy() {
  // The report's callback holds a plain this, so it has to go before the object does.
  if (report_) GetWorld().GetReport().Remove(report_);
  Singleton::OnDestroy();
}

void SettingsManager::OnStart() {
  if (Instance() != this) return;
  // The switches show the record before anyone listens, so showing it changes nothing.
  if (musicBtn) musicBtn->SetIsOnWithoutNotify(settingsData.music);
  if (soundBtn) soundBtn->SetIsOnWithoutNotify(settingsData.sound);
  if (vibrationBtn) vibrationBtn->SetIsOnWithoutNotify(settingsData.vibration);
  const platform::Handle<SettingsManager> self(this);
  // The toggle's new value is ignored and HandleSetting inverts the stored one, so toggle and
  // record stay in step only if they start out equal.
  const auto flip = [self](SettingItem item) {
    return [self, item](bool) {
      if (self) self->HandleSetting(item);
    };
  };
  const auto step = [self](int target) {
    return [self, target] {
      if (self) self->SwitchLanguage(target);
    };
  };
  if (musicBtn) musicBtn->onValueChanged.AddListener(flip(SettingItem::Music));
  if (soundBtn) soundBtn->onValueChanged.AddListener(flip(SettingItem::Sound));
  if (vibrationBtn) vibrationBtn->onValueChanged.AddListener(flip(SettingItem::Vibration));
  if (prevBtn) prevBtn->onClick.AddListener(step(-1));
  if (nextBtn) nextBtn->onClick.AddListener(step(1));
  if (auto* audio = AudioManager::Instance()) audio->GetBackground();
}

void SettingsManager::HandleSetting(SettingItem current) {
  // The click comes first, so turning sound off is still heard.
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::Check);
  switch (current) {
    case SettingItem::Music:
      settingsData.music = !settingsData.music;
      if (auto* audio = AudioManager::Instance()) audio->GetBackground();
      break;
    case SettingItem::Sound:
      settingsData.sound = !settingsData.sound;
      break;
    case SettingItem::Vibration:
      settingsData.vibration = !settingsData.vibration;
      Vibrate();  // switching it on is felt at once
      break;
  }
  Save();
}

void SettingsManager::SwitchLanguage(int target) {
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::Check);
  constexpr int Count = static_cast<int>(platform::EnumCount<LanguageItem>());
  // Wraps at both ends: with three languages, 2 + 1 = 3 becomes 0 and 0 - 1 = -1 becomes 2.
  int n = static_cast<int>(Config::language) + target;
  if (n >= Count)
    n = 0;
  else if (n < 0)
    n = Count - 1;
  if (auto* language = LanguageManager::Instance())
    language->SetLanguage(static_cast<LanguageItem>(n));
}

void SettingsManager::Vibrate() {
  if (!settingsData.vibration) return;
  // Counted before the device is looked up, so the number also grows where there is no device
  // service.
  ++vibrations_;
  if (auto* device = GetWorld().Service<platform::Device>()) device->Vibrate();
}

void SettingsManager::Save() {
  if (auto* store = GetWorld().Service<platform::PreferenceStore>())
    platform::SavePreference(*store, Data::Settings, settingsData);
}

}  // namespace game
