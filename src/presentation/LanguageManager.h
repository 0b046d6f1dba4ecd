#pragma once

#include <optional>

#include "core/LanguageItem.h"
#include "core/Singleton.h"
#include "platform/scene/Report.h"
#include "presentation/LanguageInfo.h"

namespace game {

/// The language the game speaks: the device's system language until the player picks one,
/// then the pick, stored under "LanguageData". Kept across scene loads (its node must be a
/// scene root), so the loading scene already speaks it. Main thread only.
class LanguageManager : public Singleton<LanguageManager> {
 public:
  LanguageInfo languageInfo;

  /// The player's pick: stored, then applied.
  void SetLanguage(LanguageItem target);
  /// Makes the current language (the run's, the pick, else the system's) the one every label
  /// shows.
  void GetLanguage();
  /// The system language as the current one, neither stored nor counted as a pick.
  void CheckLanguage();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::optional<LanguageItem> runLanguage_;  // `--lang`, until the player picks one
  platform::ReportHandle report_;
};

}  // namespace game
