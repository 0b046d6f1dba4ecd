#pragma once

#include <vector>

#include "actors/DragController.h"
#include "actors/RoleAnimStatus.h"
#include "actors/UpgradeDetails.h"
#include "core/Singleton.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Body.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"

namespace game {

/// The player character: walks from the joystick each physics step (stopped by walls and
/// furniture), carries a tray of goods in columns, rides the balance car once bought, and keeps
/// the panel over its head turned to the camera. Main thread.
class PlayerManager final : public Singleton<PlayerManager> {
 public:
  platform::Handle<DragController> touch;  ///< the joystick (scene data)
  float moveSpeed = 5.0f;         ///< units per second, also the turning rate; 9 on the balance car
  float serveRadius = 2.0f;       ///< units: customers inside are served (scene data)
  float checkMoneyRadius = 1.5f;  ///< units: money inside is collected (scene data)
  platform::Handle<platform::Animator> anim;      ///< on "Model"; "Status" takes RoleAnimStatus
  platform::Handle<platform::Body> rigid;         ///< the node's body
  platform::Handle<platform::Node> moneyContent;  ///< "MoneyContent": where collected money flies
  int trayCoffeeNum = 0;                          ///< items on the tray
  platform::Handle<platform::Node> trayModel;     ///< "Model/Tray"; its children are the columns
  platform::Handle<platform::Node> canvas;        ///< "Canvas": the panel over the head
  platform::Handle<platform::Node> mainCamera;    ///< the main camera's node
  int trayMaxColumns = 2;                         ///< tray columns in use; times the tray level
  std::vector<platform::Handle<platform::Node>> trayQueue;  ///< the columns in use
  bool isUnlockCar = false;                                 ///< the balance car is bought
  bool isSwitchCamera = false;  ///< the close-up camera was called for this counter visit

  [[nodiscard]] int TrayCoffeeNum() const { return trayCoffeeNum; }

  /// One physics step of walking: run pose, turn towards the knob's direction, step forward.
  void Move();
  /// Handles a release once: joystick back to Default, idle pose, body still.
  void Stop();
  /// Speed 9, the car shown under the raised figure, idle poses while riding.
  void UnlockBalanceCar();
  /// Sizes the tray for the tray upgrade's level: scale (level - 1) x 1.5 (at least 1) with
  /// the columns keeping their world size and spacing, and level x the columns in use.
  void InitTrayData(const UpgradeDetails& data);

  /// The magnet: every coin lying on the floor flies to the player, and each is credited when
  /// its icon reaches the HUD's wallet.
  void AutomaticallyPickUpMoney();

  static constexpr float MagnetFlySeconds = 0.5f;  ///< a pulled coin's flight, game time
  static constexpr float MagnetArcHeight = 5.0f;   ///< its arc's bulge, units

  /// Sets the "Status" pose.
  void SwitchAnim(RoleAnimStatus status);
  /// NormalIdle, or ServeIdle with items on the tray.
  void SetIdleAnim();
  /// NormalRun / ServeRun on foot; riding the car shows the idle poses.
  void SetRunAnim();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFixedStep() override;
  void OnLateUpdate() override;

 private:
  void FillTrayQueue();

  platform::ReportHandle report_;
  float bodyRadius_ = 0.4f;    // of the sphere walls stop, units; from the collider
  platform::LayerMask solid_;  // what stops the walk: the "Obstacle" layer
};

}  // namespace game
