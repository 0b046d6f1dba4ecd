#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "actors/WaiterStates.h"
#include "core/CommodityType.h"
#include "core/CustomerObserver.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"

namespace game {

class CommodityCounter;
class CustomerController;

/// A hired waiter: serves the seated customers announced to it, one at a time, in the order
/// they came. It walks to the customer, then to the "WaiterPos" of the counter that makes the
/// order, takes an item from the counter's table onto its tray ("Model/Tray/Point1"), carries it
/// back and hands it over. A customer the player served first is dropped; an item nobody wants
/// any more goes back to its counter and into the pool. Without customers it walks to where it
/// stood when hired. Set up when its node is first active. Game time; main thread.
class WaiterController final : public platform::Component, public CustomerObserver {
 public:
  WaiterStates waiterStates = WaiterStates::Wait;
  platform::Handle<platform::Node> shop;        ///< the shop root it works in (scene data)
  platform::Handle<platform::Node> commoditys;  ///< the shop's "Commoditys": the counters
  platform::Handle<platform::Animator> anim;    ///< on "Model"; "Status" takes RoleAnimStatus
  platform::Handle<platform::NavAgent> ai;
  bool isServing = false;                            ///< the first customer is being served
  platform::Handle<platform::Node> target;           ///< the customer or the "WaiterPos" walked to
  glm::vec3 normalPos{0.0f};                         ///< the rest position, world
  glm::quat normalRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< the rest rotation, world
  platform::Handle<platform::Node> trayModel;        ///< "Model/Tray"; "Point1" holds items
  std::vector<platform::Handle<platform::Node>> commodityList;  ///< items carried, in order
  std::vector<platform::Handle<platform::Node>> customers;      ///< the queue; the first is served

  static constexpr float CustomerReach = 2.5f;  ///< units from a customer to ask or hand over
  static constexpr float CounterReach = 0.2f;   ///< units from "WaiterPos" to take goods
  static constexpr float ReturnReach = 0.3f;    ///< units from "WaiterPos" to give goods back
  static constexpr float TakeSeconds = 0.35f;   ///< an item's flight onto the tray
  static constexpr float TakeArcHeight = 5.0f;  ///< units
  static constexpr float StackStep = 0.43f;     ///< units between items on the tray
  static constexpr float HandSeconds = 0.2f;    ///< an item's flight to the customer
  static constexpr float HandArcHeight = 4.0f;  ///< units
  static constexpr int ArcPoints = 5;
  static constexpr float RestTurn = 0.3f;  ///< share of the way back to the rest rotation a frame

  [[nodiscard]] platform::Node* Shop() const { return shop.Get(); }
  [[nodiscard]] const std::vector<platform::Handle<platform::Node>>& Customers() const {
    return customers;
  }
  /// Customers it has handed an item to.
  [[nodiscard]] int Served() const { return served_; }

  void CustomerComeListener(platform::Node& shopNode, platform::Node& waiter,
                            platform::Node& customer) override;
  void OnPlayerShipmentListener(platform::Node& customer) override;
  /// Chooses the next job: the first customer of the queue, or the rest position.
  void ServeCustomer();
  /// The first counter of the shop, in child order, that makes `type`, bought or not.
  [[nodiscard]] CommodityCounter* GetCommodityCounterForCommodityType(CommodityType type) const;
  /// Carries the item back to the counter that makes `commodityType`.
  void ReturnGoods(CommodityType commodityType);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void SwitchAnim();
  void InquireCustomer();
  void TakeCargo();
  void DeliverGoods();
  void ArriveWithReturn();
  void TurnToRest();
  /// The item has landed on the tray.
  void CargoTaken(platform::Node& item);
  /// Delivers the carried item to the first customer who wants it, or takes it back.
  void RouteCarried();
  void Walk(platform::Node* to);
  /// Drops the first customer and moves on to the next job.
  void NextJob();
  [[nodiscard]] float DistanceToDestination() const;
  [[nodiscard]] CustomerController* FirstCustomer() const;
  [[nodiscard]] CommodityType CarriedType() const;

  int served_ = 0;
  bool registered_ = false;
};

}  // namespace game
