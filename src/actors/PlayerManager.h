#pragma once

#include <vector>

#include "actors/DragController.h"
#include "actors/RoleAnimStatus.h"
#include "actors/UpgradeDetails.h"
#include "core/CommodityType.h"
#include "core/Singleton.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Body.h"
#include "platform/physics/Layers.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"
#include "platform/scene/SettledTurn.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Text.h"

namespace platform {
class Collider;
}

namespace game {

class BuildingController;
class CustomerController;
class PutInCoffeeBean;

/// The player character: walks from the joystick each physics step (stopped by walls and
/// furniture), takes goods from the counter it stands at two at a time onto the stacks of its
/// tray, hands one to every waiting customer in reach, pours beans into the coffee machine,
/// collects the money it walks over (counted up in the "+$" label over its head), rides the
/// balance car once bought, and keeps that label turned to the camera. Main thread.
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
  /// Items claimed at the counter or bean area stood at, in the order found.
  std::vector<platform::Handle<platform::Node>> pickUpList;
  platform::Handle<platform::Node> canvas;           ///< "Canvas": the panel over the head
  int getMoneyNum = 0;                               ///< the running "+$" total; 0 when none shows
  platform::Handle<platform::Text> getMoneyText;     ///< "Canvas/GetMoney"
  platform::SequenceHandle getMoneyMessageSequence;  ///< the label's pulse and fade
  platform::Handle<platform::Node> mainCamera;       ///< the main camera's node
  int trayMaxColumns = 2;                            ///< tray columns in use; times the tray level
  std::vector<platform::Handle<platform::Node>> trayQueue;  ///< the columns in use
  bool isUnlockCar = false;                                 ///< the balance car is bought
  float putInCoffeeBeanDelay = 0.0f;  ///< s before the next bean goes into the machine
  bool isSwitchCamera = false;        ///< the close-up camera was called for this counter visit

  static constexpr int ServedLayer = 11;           ///< customers the player has served
  static constexpr float PickUpInterval = 0.2f;    ///< s between pairs taken
  static constexpr float FlightTime = 0.35f;       ///< s of an item's arc to or from the tray
  static constexpr float SlideTime = 0.15f;        ///< s of an item sliding down its column
  static constexpr float MoneyFlightTime = 0.15f;  ///< s of walked-over money to the player
  static constexpr float MagnetFlySeconds = 0.5f;  ///< a pulled coin's flight, game time
  static constexpr float MagnetArcHeight = 5.0f;   ///< its arc's bulge, units

  [[nodiscard]] int TrayCoffeeNum() const { return trayCoffeeNum; }

  /// Takes the first two claimed items onto the two emptiest columns.
  void PickUpAnim();
  /// Claims the available goods on top of the slots under `targetParent` (a counter's table).
  void FoundCoffee(platform::Node& targetParent);
  /// Claims the available beans on top of the points under `targetParent` (a bean area's).
  void FoundCoffeeBean(platform::Node& targetParent);
  /// Hands the topmost item of `type` (fullest column first) to `customer`; none: nothing.
  void DeliverCoffee(CommodityType type, CustomerController& customer);
  /// Puts the topmost item of `type` into the machine `target`; none: nothing.
  void DeliverCoffeeBean(CommodityType type, PutInCoffeeBean& target);
  /// Serves every waiting customer within `serveRadius`, one item each.
  void FoundCustomer();
  /// Collects the money lying within `checkMoneyRadius`.
  void FoundMoney();
  /// The magnet: every coin lying on the floor flies to the player, and each is credited when
  /// its icon reaches the HUD's wallet.
  void AutomaticallyPickUpMoney();
  /// Adds `price` to the "+$" label and plays its pulse again.
  void ShowGetMoneyMessage(int price);
  /// Lets items slide down into the gaps a delivery left.
  void RearrangeProducts();

  /// One physics step of walking: run pose, turn towards the knob's direction, step forward.
  void Move();
  /// Handles a release once: joystick back to Default, idle pose, body still.
  void Stop();
  /// Speed 9, the car shown under the raised figure, idle poses while riding.
  void UnlockBalanceCar();
  /// Sizes the tray for the tray upgrade's level: scale (level - 1) x 1.5 (at least 1) with
  /// the columns keeping their world size and spacing, and level x the columns in use.
  void InitTrayData(const UpgradeDetails& data);

  /// Sets the "Status" pose.
  void SwitchAnim(RoleAnimStatus status);
  /// NormalIdle, or ServeIdle with items on the tray.
  void SetIdleAnim();
  /// NormalRun / ServeRun on foot; riding the car shows the idle poses.
  void SetRunAnim();

  /// What the player has done since the level began, for the exit report.
  struct Tally {
    int picked = 0;          ///< items taken onto the tray
    int served = 0;          ///< items handed to customers
    int beansPutIn = 0;      ///< beans poured into a machine
    int coinsCollected = 0;  ///< notes picked up
    int moneyEarned = 0;     ///< coins those notes were worth
  };
  [[nodiscard]] const Tally& GetTally() const { return tally_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnFixedStep() override;
  void OnLateUpdate() override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerLeave(platform::Collider& other) override;

 private:
  struct Purchase {
    std::string id;  // shop/pad
    double time;     // game seconds
  };

  void FillTrayQueue();
  /// Claims the items tagged `availableTag` on top of the slots under `targetParent`.
  void Claim(platform::Node& targetParent, const char* availableTag);
  platform::Routine PickUpRoutine();
  /// SetIdleAnim or SetRunAnim as the joystick is held; a press alone changes nothing.
  void RefreshAnim();
  /// The close-up camera at the height of the stacks, once per visit.
  void CallCoffeeCamera();
  /// Leaving a counter or bean area: the unclaimed items back to `tag`, the player camera.
  void ReleasePickUps(const char* tag);
  /// The topmost item of `type`, fullest column first, taken off the tray; null when none.
  platform::Node* TakeFromTray(CommodityType type);
  /// Money that reached the player: back to the pool, flown to the wallet, counted.
  void Collected(platform::Node& money, int amount);
  void NotePurchase();
  void AddReport();

  platform::ReportHandle report_;
  float bodyRadius_ = 0.4f;                 // of the sphere walls stop, units; from the collider
  platform::LayerMask solid_;               // what stops the walk: the "Obstacle" layer
  std::vector<platform::Collider*> found_;  // the searches' results, kept for their capacity
  Tally tally_;
  platform::Handle<BuildingController> padUnderfoot_;  // a pad stood on, until it is bought
  std::vector<Purchase> purchases_;
  platform::SettledLook canvasLook_;  // the canvas's turn to the camera
};

}  // namespace game
