#pragma once

#include "core/Singleton.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"
#include "presentation/SettingsData.h"

namespace platform {
class Button;
class Toggle;
}  // namespace platform

namespace game {

/// The settings page: the music, sound and vibration switches, stored under "Settings", and the
/// language chooser's previous / next buttons. Main thread only.
class SettingsManager : public Singleton<SettingsManager> {
 public:
  SettingsData settingsData;
  platform::Handle<platform::Toggle> musicBtn;  ///< set in the scene, like the rest
  platform::Handle<platform::Toggle> soundBtn;
  platform::Handle<platform::Toggle> vibrationBtn;
  platform::Handle<platform::Button> prevBtn;
  platform::Handle<platform::Button> nextBtn;

  /// Plays the click, flips one setting (the music follows at once) and stores the record.
  void HandleSetting(SettingItem current);
  /// Plays the click and steps the language by `target` (-1 or +1), wrapping round.
  void SwitchLanguage(int target);
  /// A short buzz of the device, when vibration is on.
  void Vibrate();
  /// Buzzes so far this run (the device may ignore them).
  [[nodiscard]] int Vibrations() const { return vibrations_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Save();

  int vibrations_ = 0;
  platform::ReportHandle report_;
};

}  // namespace game
