#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/device/UtcClock.h"
#include "platform/routine/Routine.h"
#include "platform/scene/FieldType.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"
#include "platform/ui/Text.h"
#include "progression/MissionInfo.h"
#include "progression/MissionType.h"

namespace game {

/// The daily missions, on the HUD's mission entry: each UTC day three missions drawn from the
/// templates plus the closing one that asks for the other three to be claimed. The rest of the
/// game reports progress through HandleMissionData. The entry's "Btn" opens the page, whose rows
/// claim finished missions (and unfinished ones by rewarded ad), paid through the coin burst.
/// The day's list and its progress are stored under "SignIn" (when it was drawn) and
/// "MissionData", and come back on a start the same UTC day. A clock set back keeps the stored
/// list: only a later day draws a new one. Without a clock service no day is decided and the
/// entry stays empty. Main thread.
class MissionManager : public Singleton<MissionManager> {
 public:
  static constexpr int DrawnMissions = 3;  ///< drawn from the pool each day, before the last
  static constexpr float TipSwingSeconds = 0.5f;
  static constexpr float TipSwingDegrees = -20.0f;

  /// The templates as authored; the last is the closing mission, the others the pool.
  std::vector<MissionInfo> missionInfos;
  MissionContent missionData;                   ///< the day's list
  platform::Handle<platform::Node> detailPage;  ///< the page; its child "CoinAnim" pays claims
  platform::Handle<platform::Node> content;     ///< where the rows are made, top down
  platform::Handle<platform::Text> countdown;   ///< the time left in the day
  platform::TemplateRef itemPrefab;             ///< one row

  /// Adds `doneNum` to the progress of every mission of the day of that type (claimed ones
  /// too), then stores the day. Serves, unlocks, money picked up and random events call it.
  void HandleMissionData(MissionType type, int doneNum);
  /// Claims the mission of row `index` and pays it; nothing for a claimed or unknown row.
  void ReceiveReward(int index);
  /// Refreshes the rows, opens the page and hides the entry's "Tip".
  void OpenDetail();
  /// Redraws every row from the day's list.
  void ShowMissionList();
  /// The type's text in the current language, "{0}" where the target goes; "" for no type.
  [[nodiscard]] std::string GetMissionTitle(MissionType type) const;
  /// `description` with `request` in place of its "{0}".
  [[nodiscard]] static std::string NameDescription(std::string description,
                                                   std::string_view request);
  /// Once a real second: the time left in the day on `countdown`; a new day when it runs out.
  platform::Routine MissionTime();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void DecideDay(const platform::UtcDateTime& now);
  [[nodiscard]] bool LoadStoredDay();
  void ResetMissionData();
  void SaveMissionData();
  void CreateItems();
  void ShowRow(int index);
  void ClaimByAd(int index);
  void AllClaimedCheck();
  [[nodiscard]] bool AllClaimed() const;
  [[nodiscard]] platform::Node* Row(int index) const;
  [[nodiscard]] platform::Node* Tip() const;
  [[nodiscard]] std::int64_t SecondsLeft() const;
  void AddReport();
  void ShowCountdown(platform::Text& label, std::int64_t left);

  platform::UtcDateTime drawnAt_;  // when the day's list was drawn: it lasts to that midnight
  bool dayDecided_ = false;
  // The countdown's text in the language it was read for.
  struct CountdownTerm {
    std::string format;
    const platform::TermSource* terms = nullptr;
    std::uint32_t revision = 0;
  };
  std::optional<CountdownTerm> countdownTerms_;
  platform::ReportHandle report_;
};

}  // namespace game
