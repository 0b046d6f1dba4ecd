#pragma once

namespace game {

/// The preference-store keys. The staff keys are followed by the staff desk's id. The members
/// keep their established mixed spelling, so the naming check is off here.
// NOLINTBEGIN(readability-identifier-naming)
struct Data {
  static constexpr const char* coin = "Coin";
  static constexpr const char* WaiterData = "WaiterData";
  static constexpr const char* UpgradeData = "UpgradeData";
  static constexpr const char* signIn = "SignIn";
  static constexpr const char* signInTime = "SignInTime";
  static constexpr const char* missionData = "MissionData";
  static constexpr const char* Settings = "Settings";
  static constexpr const char* LanguageData = "LanguageData";
  static constexpr const char* GameInit = "GameInit";
  static constexpr const char* Magnet = "Magnet";
  static constexpr const char* Comfort = "Comfort";  ///< the joystick's side and the text size
};
// NOLINTEND(readability-identifier-naming)

}  // namespace game
