#pragma once

#include <glm/glm.hpp>

#include "actors/CustomerStates.h"
#include "actors/RoleAnimStatus.h"
#include "core/CommodityType.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/SettledTurn.h"
#include "platform/ui/Image.h"
#include "shop/DiningTableType.h"

namespace game {

class CustomerCreateManager;
class DiningTableController;
class TakeAwayController;

/// A pooled customer. It walks from its spawner to the shop's entrance, takes a free seat of a
/// bought table or a place in an open takeaway queue (or turns back when there is neither),
/// orders one of the shop's goods at random, waits to be served by the player, a waiter or the
/// packing countdown, pays in coins dropped round it, and walks out to the spawner, where it
/// goes back to the pool. Children: "Model" (the animation controller), "Canvas" with "Need"
/// (the order bubble), "Need/Icon" and "Progress" (the packing bar). Game time; main thread.
class CustomerController final : public platform::Component {
 public:
  CustomerStates states = CustomerStates::GoShopEntrance;
  CommodityType commodityType = CommodityType::Null;  ///< the open order; Null without one
  /// Where a handed-over item flies: the seat's "CoffeePos" ("CoffeePos2" when the computer
  /// stands there), or this customer in a queue.
  platform::Handle<platform::Node> getCoffeePos;
  DiningTableType diningTableType = DiningTableType::Deck;  ///< TakeAway in a queue
  platform::Handle<platform::Node> pack;      ///< the takeaway bag, shown when leaving with one
  platform::Handle<platform::Node> computer;  ///< the laptop half of them carry; has "Screen"
  platform::Handle<platform::NavAgent> ai;    ///< its movement is off while seated
  platform::Handle<platform::Node> shop;      ///< the shop root
  platform::Handle<platform::Node> chair;     ///< the seat or queue place held
  platform::Handle<TakeAwayController> takeAwayController;  ///< the queue joined
  platform::Handle<platform::Animator> anim;                ///< on "Model"; "Status" pose
  platform::Handle<platform::Node> canvas;     ///< turned to face the camera; off when empty
  platform::Handle<platform::Node> need;       ///< the order bubble; pulses while shown
  platform::Handle<platform::Image> icon;      ///< the ordered goods' icon
  platform::Handle<platform::Image> progress;  ///< the packing bar, fill 0..1
  glm::vec3 entrance{0.0f};                    ///< the shop's entrance, world
  platform::Handle<platform::Node> mainCamera;
  platform::Handle<platform::Node> waiters;  ///< the shop's "Waiters"; children are waiters
  bool isTackAway = false;                   ///< chose takeaway and has not been served yet
  bool isPacking = false;                 ///< at the front of its queue, where the countdown packs
  bool isTakeComputer = false;            ///< carries the laptop this visit
  glm::vec3 computerDefaultPos{0.0f};     ///< the laptop's carrying pose: local position
  glm::vec3 computerDefaultRotate{0.0f};  ///< and local Euler degrees
  platform::Handle<platform::Node> computerDefaultParent;

  static constexpr int ServableLayer = 8;          ///< the layer the player serves customers on
  static constexpr int MoneyLayer = 10;            ///< coins on the floor
  static constexpr float SitDownTime = 0.2f;       ///< s gliding onto or off a seat
  static constexpr float PackingTime = 10.0f;      ///< s the takeaway countdown takes
  static constexpr float DineCheckOutTime = 2.0f;  ///< s from the item to paying, seated
  static constexpr float TakeAwayCheckOutTime = 0.01f;  ///< the same in a queue
  static constexpr float CoinRise = 1.0f;               ///< units over the customer coins start
  static constexpr float CoinArcHeight = 2.0f;          ///< units of the coins' arc
  static constexpr float CoinFlightTime = 0.3f;         ///< s
  static constexpr float NeedPulseScale = 1.1f;
  static constexpr float NeedPulseTime = 1.5f;                ///< s each way
  static constexpr glm::vec3 ScreenOpen{105.0f, 0.0f, 0.0f};  ///< the laptop's open lid, degrees
  static constexpr const char* PackingTweenId = "Packing";

  [[nodiscard]] CustomerStates GetCustomerStates() const { return states; }
  /// Waiters mark a customer CheckTheCoffee when their hand-over starts.
  void SetCustomerStates(CustomerStates state) { states = state; }
  [[nodiscard]] CommodityType GetCommodityType() const { return commodityType; }
  [[nodiscard]] platform::Node* GetCoffeePos() const { return getCoffeePos.Get(); }
  [[nodiscard]] bool IsPacking() const { return isPacking; }
  void SetIsPacking(bool packing) { isPacking = packing; }

  /// Starts a freshly spawned customer towards the entrance of `targetShop` at `pos`.
  void StartGoEntrance(platform::Node& targetShop, const glm::vec3& pos);
  /// Prepares a customer the shop seats directly at `chair2` (at the start of a level); the
  /// shop then calls ArrivalAtDiningTable.
  void InitShop(platform::Node* chair2, platform::Node* targetShop, glm::vec3 pos);
  /// Sits down on `chair`, orders and is announced to the least busy waiter.
  void ArrivalAtDiningTable();
  /// Walks to another place of its queue; ignored once served.
  void SetQueuePoint(CustomerStates state, platform::Node& place);
  /// Goods were handed over (by the player or a waiter), or the countdown packed the order
  /// (`item` null): pays 2 s later seated, at once in a queue, and leaves.
  void ReceiveTheCoffee(platform::Node* item);
  /// The first active waiter without customers, else the one with fewest (the earliest on
  /// ties), else the first child of "Waiters"; null when it has none.
  [[nodiscard]] platform::Node* GetWaiterForServeCustomerMin() const;
  /// Drops coins worth `moneyNum` in total round the customer.
  void CreateDropMoney(int moneyNum);
  void SwitchAnim(RoleAnimStatus status);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void ArrivalAtShopEntrance();
  void ArrivalAtQueue();
  void ArrivalAtLeaveShopEntrance();
  void ArrivalAtLeave();
  void HandleCustomerDine(int freeSeats);
  void HandleCustomerTakeaway(int openQueues);
  void CheckOut(platform::Node* item);
  void ShowNeed(bool shown);
  void ShowProgress(bool shown);
  void ShowCanvas();
  void ChooseComputer();
  /// Picks the order from the shop's menu and shows its icon.
  void Order();
  void StopPacking();
  [[nodiscard]] DiningTableController* ChairTable() const;
  [[nodiscard]] CustomerCreateManager* Spawner() const;

  platform::SettledLook billboard_;  // the canvas's turn to the camera
  bool canvasShown_ = false;         // the canvas's own active flag, as ShowCanvas last set it
};

}  // namespace game
