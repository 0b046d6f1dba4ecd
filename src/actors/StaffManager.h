#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "actors/StaffData.h"
#include "platform/physics/Collider.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"

namespace game {

/// A shop's staff desk. Walking into its trigger volume opens the staff panel with the staff
/// to hire and the upgrades to buy, each row priced (red, and its button inert, when the wallet
/// is short as the rows are filled). Hiring reveals the new member of staff through the waiter
/// camera; a new waiter takes over the seated customers nobody serves yet. Both lists are
/// stored under "WaiterData" / "UpgradeData" + `id` at each purchase and applied again at every
/// start: who is hired, and the tray, balance car and espresso boost bought. Main thread.
class StaffManager final : public platform::Component {
 public:
  std::string id;           ///< the desk in stored keys (scene data)
  WaiterData waiterData;    ///< the staff to hire; the stored list replaces the level's
  UpgradeData upgradeData;  ///< the upgrades; none authored: the desk sells none
  platform::Handle<platform::Node> waiters;  ///< child i is the member of staff of record i
  std::vector<std::string> icons;            ///< the first is every staff row's icon
  std::vector<std::string> upgradeIcons;     ///< icon i belongs to upgrade record i
  platform::Handle<platform::Node> waiterListContent;   ///< child i is the row of staff record i
  platform::Handle<platform::Node> upgradeListContent;  ///< child i is the row of upgrade i
  /// The panel, with "Content/Tabs/Waiter" and "Content/Tabs/Upgrade" (toggles).
  platform::Handle<platform::Node> staffDetail;
  bool isUpgrade = false;  ///< the desk sells upgrades

  static constexpr float CameraDelay = 0.3f;   ///< s from hiring to the waiter camera
  static constexpr float RevealStep = 1.0f;    ///< s between the reveal's later steps
  static constexpr float AssignDelay = 0.02f;  ///< s from a new waiter's arrival to its first job
  static constexpr float UpgradeEffectDelay = 0.5f;  ///< s from buying to the effect
  static constexpr float EffectLinger = 0.5f;        ///< s an effect is kept after it has played
  /// s between cups of the automatic coffee counters while the espresso boost is bought.
  static constexpr float BoostedCoffeeTime = 1.5f;

  void InitWaiter();
  void SaveWaiterData();
  void SaveUpgradeData();
  void InitWaiterDialogData();
  void InitUpgradeDialogData();
  /// Pays for staff record `position`, stores the list and starts the reveal.
  void HireWaiter(WaiterDetails& data, int position);
  /// Pays for the upgrade, raises its level, stores the list and applies it.
  void UpgradeAttribute(UpgradeDetails& data);
  /// The hire reveal: camera, effect and the member of staff appearing, joystick hidden.
  void ShowWaiter(platform::Node& waiter);
  void ShowUpgradeEffect(UpgradeDetails& data);
  /// Gives a new waiter the seated, ordering customers no waiter has queued.
  void AssignCustomers(platform::Node& waiter);
  void OpenStaffManagerDetail();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerLeave(platform::Collider& other) override;

 private:
  /// Fills one panel row: icon, "Done" or the priced button that calls `buy`.
  void FillRow(platform::Node& row, const std::string& icon, bool done, int cost,
               std::function<void()> buy);
  void ApplyUpgrade(const UpgradeDetails& data);
  /// The hire and upgrade burst at a world point, removed once it has played.
  void CreateStaffEffect(const glm::vec3& at);
  /// The automatic coffee counters of the desk's shop make cups at the boosted pace.
  void BoostCoffee();
  /// Shows the staff list (true) or the upgrade list.
  void ShowTab(bool staff);
  platform::Routine BoostWhenStarted();
  /// Runs `then` after `seconds`, on a timer that leaves the desk as it is.
  void After(float seconds, std::function<void()> then);

  platform::ReportHandle report_;
};

}  // namespace game
