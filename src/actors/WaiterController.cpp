/*
 * Drives a waiter as a state machine: a frame sets the animation, then runs the step of the
 * current state, and the walking steps return early until the destination is within reach. A
 * normal job goes through Inquiry, TakeCargo, TakeCargoIng and DeliverGoods, after which
 * ServeCustomer picks the next. The steps share two lists by position: the front of `customers` is
 * the one being served, the front of `commodityList` the item carried. While `isServing` is set,
 * ServeCustomer does nothing, so a step has to clear it before asking for a new job.
 */
#include "actors/WaiterController.h"

#include <algorithm>
#include <array>

#include "actors/CustomerController.h"
#include "actors/GameManager.h"
#include "actors/RoleAnimStatus.h"
#include "core/ObjectPool.h"
#include "core/ObserverManager.h"
#include "core/Utils.h"
#include "platform/tween/Tween.h"
#include "shop/CoffeeController.h"
#include "shop/CommodityCounter.h"

namespace game {

void WaiterController::OnCreate() {
  platform::Node& node = GetNode();
  // The rest pose is read from the node here, so the node must already stand where the waiter is
  // to rest.
  normalPos = node.Position();
  normalRotation = node.Rotation();
  ai = node.GetComponent<platform::NavAgent>();
  if (shop) commoditys = shop->Find("Commoditys");
  if (platform::Node* model = node.Find("Model")) anim = model->GetComponent<platform::Animator>();
  trayModel = node.Find("Model/Tray");
  if (anim) anim->SetInteger("Status", static_cast<int>(RoleAnimStatus::ServeIdle));
  waiterStates = WaiterStates::Wait;
  if (auto* observers = ObserverManager::Instance()) {
    observers->RegisterCustomerObserver(*this);
    registered_ = true;
  }
}

void WaiterController::OnDestroy() {
  if (auto* observers = ObserverManager::Instance(); observers && registered_)
    observers->UnregisterCustomerObserver(*this);
}

void WaiterController::OnUpdate() {
  SwitchAnim();
  switch (waiterStates) {
    case WaiterStates::Inquiry:
      InquireCustomer();
      break;
    case WaiterStates::TakeCargo:
      TakeCargo();
      break;
    case WaiterStates::DeliverGoods:
      DeliverGoods();
      break;
    case WaiterStates::ReturnGoods:
      ArriveWithReturn();
      break;
    case WaiterStates::BackToPlace:
      TurnToRest();
      break;
    case WaiterStates::Wait:
    case WaiterStates::TakeCargoIng:
      break;
  }
}

void WaiterController::SwitchAnim() {
  if (!anim) return;
  // A missing agent counts as standing still. The run animation needs both movement and a state
  // other than Wait.
  const bool still = !ai || glm::length(ai->Velocity()) <= 0.0f;
  const bool idle = still || waiterStates == WaiterStates::Wait;
  anim->SetInteger("Status",
                   static_cast<int>(idle ? RoleAnimStatus::ServeIdle : RoleAnimStatus::ServeRun));
}

float WaiterController::DistanceToDestination() const {
  // Without an agent the distance is 0, so the reach tests pass and the waiter acts from where it
  // stands.
  if (!ai) return 0.0f;
  return glm::distance(GetNode().Position(), ai->Destination());
}

CustomerController* WaiterController::FirstCustomer() const {
  if (customers.empty() || !customers.front()) return nullptr;
  return customers.front()->GetComponent<CustomerController>();
}

CommodityType WaiterController::CarriedType() const {
  if (commodityList.empty() || !commodityList.front()) return CommodityType::Null;
  const auto* goods = commodityList.front()->GetComponent<CoffeeController>();
  return goods ? goods->GetCommodityType() : CommodityType::Null;
}

// Lets the agent move again, since the arrival steps stop it. With a null `to` the target is
// cleared but the agent keeps its old destination, so the caller has to set one.
void WaiterController::Walk(platform::Node* to) {
  target = to;
  if (!ai) return;
  ai->isStopped = false;
  if (to) ai->SetDestination(to->Position());
}

void WaiterController::ServeCustomer() {
  if (isServing) return;
  // Someone else may have served a queued customer by now (it is paying or gone).
  std::erase_if(customers, [](const platform::Handle<platform::Node>& node) {
    const auto* customer = node ? node->GetComponent<CustomerController>() : nullptr;
    return !customer || customer->GetCustomerStates() != CustomerStates::WaitingCoffee;
  });
  // `isServing` stays false on the way to rest, so the next announced customer interrupts the walk
  // at once.
  if (customers.empty()) {
    if (ai) {
      ai->isStopped = false;
      ai->SetDestination(normalPos);
    }
    waiterStates = WaiterStates::BackToPlace;
    return;
  }
  isServing = true;
  Walk(customers.front().Get());
  waiterStates = WaiterStates::Inquiry;
}

void WaiterController::CustomerComeListener(platform::Node& shopNode, platform::Node& waiter,
                                            platform::Node& customer) {
  // Announcements carry a shop and a waiter; those meant for another waiter are ignored here.
  if (&shopNode != shop.Get() || &waiter != &GetNode()) return;
  customers.emplace_back(&customer);
  // During a job this returns at once and the new customer just waits in the queue.
  ServeCustomer();
}

CommodityCounter* WaiterController::GetCommodityCounterForCommodityType(CommodityType type) const {
  if (!commoditys) return nullptr;
  for (std::size_t i = 0; i < commoditys->ChildCount(); ++i) {
    auto* counter = commoditys->Child(i)->GetComponent<CommodityCounter>();
    if (counter && counter->GetCommodityType() == type) return counter;
  }
  return nullptr;
}

void WaiterController::InquireCustomer() {
  if (DistanceToDestination() > CustomerReach) return;
  if (ai) ai->isStopped = true;
  const CustomerController* customer = FirstCustomer();
  CommodityCounter* counter =
      customer ? GetCommodityCounterForCommodityType(customer->GetCommodityType()) : nullptr;
  platform::Node* spot = counter ? counter->GetNode().Find("WaiterPos") : nullptr;
  if (!spot) {
    // No such counter yet: ask the same customer again next frame.
    isServing = false;
    ServeCustomer();
    return;
  }
  Walk(spot);
  waiterStates = WaiterStates::TakeCargo;
}

void WaiterController::TakeCargo() {
  if (DistanceToDestination() > CounterReach) return;
  if (ai) ai->isStopped = true;
  // `target` is the "WaiterPos" that InquireCustomer walked to, so its parent is the counter.
  platform::Node* counter = target ? target->Parent() : nullptr;
  platform::Node* slots = counter ? counter->Find("Model/Table") : nullptr;
  platform::Node* item = nullptr;
  // Searches from the last slot down and stops at the first tagged item: with 4 slots it looks at
  // 3, 2, 1, 0.
  for (std::size_t i = slots ? slots->ChildCount() : 0; i-- > 0 && !item;) {
    platform::Node* slot = slots->Child(i);
    if (slot->ChildCount() > 0 && slot->Child(0)->HasTag("Coffee")) item = slot->Child(0);
  }
  const CustomerController* customer = FirstCustomer();
  // For other goods the state stays TakeCargo, so the waiter stands at the counter and looks again
  // each frame.
  if (!item) {
    // Lattes are slow to come; the customer is left to the player rather than kept waiting.
    if (customer && customer->GetCommodityType() == CommodityType::Latte) {
      waiterStates = WaiterStates::Wait;
      if (ai) ai->isStopped = false;
      NextJob();
    }
    return;
  }
  // The search goes by the "Coffee" tag, so removing it keeps the item from being picked a second
  // time.
  item->SetTag("Untagged");
  // This state has no step in OnUpdate, which keeps the waiter from taking another item while this
  // one is in flight; CargoTaken moves it on.
  waiterStates = WaiterStates::TakeCargoIng;
  platform::Node* point = trayModel ? trayModel->Find("Point1") : nullptr;
  if (!point) point = &GetNode();
  item->SetParent(point);
  item->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  // The item is already a child of the point, hence the minus 1: the first item lands at height 0,
  // the second at 0.43.
  const float level = static_cast<float>(point->ChildCount() - 1) * StackStep;
  std::array<glm::vec3, ArcPoints> path{};
  Utils::CreatePath(item->LocalPosition(), {0.0f, level, 0.0f}, TakeArcHeight, path);
  // The waiter or the item may be gone when the flight ends, so the callback holds handles and
  // does nothing if either is.
  platform::Tween::MovePath(*item, path, TakeSeconds, platform::TweenSpace::Local)
      .SetEase(platform::Ease::Linear)
      .OnComplete([self = platform::Handle<WaiterController>(this),
                   taken = platform::Handle<platform::Node>(item)] {
        if (self && taken) self->CargoTaken(*taken);
      });
}

void WaiterController::CargoTaken(platform::Node& item) {
  commodityList.emplace_back(&item);
  RouteCarried();
}

// Chooses by the type carried, not by who ordered: any queued customer wanting that type may get
// the item. It runs when an item lands, and again when the player serves the front customer while
// one is carried.
void WaiterController::RouteCarried() {
  const CommodityType type = CarriedType();
  auto wants = [type](const platform::Handle<platform::Node>& node) {
    const auto* customer = node ? node->GetComponent<CustomerController>() : nullptr;
    return customer && customer->GetCommodityType() == type;
  };
  auto found = std::find_if(customers.begin(), customers.end(), wants);
  if (found == customers.end()) {
    // Nobody left for it (the player served them while it was being taken).
    ReturnGoods(type);
    return;
  }
  // Moves the match to the front and keeps the others in order: A, B, C with C matching becomes C,
  // A, B. DeliverGoods hands over to the front customer only.
  std::rotate(customers.begin(), found, found + 1);
  isServing = true;
  waiterStates = WaiterStates::DeliverGoods;
  Walk(customers.front().Get());
}

void WaiterController::DeliverGoods() {
  if (DistanceToDestination() > CustomerReach || commodityList.empty()) return;
  if (ai) ai->isStopped = true;
  CustomerController* customer = FirstCustomer();
  platform::Node* item = commodityList.front().Get();
  if (!customer || !item || customer->GetCommodityType() != CarriedType()) return;
  // The customer leaves WaitingCoffee before the item flies, so ServeCustomer drops it from a
  // queue that still holds it.
  customer->SetCustomerStates(CustomerStates::CheckTheCoffee);
  // The item leaves the tray before its flight, because the waiter sets off for the next job at
  // once and would otherwise carry it along.
  if (auto* hub = GameManager::Instance(); hub && hub->MoneyContent())
    item->SetParent(hub->MoneyContent());
  else
    item->SetParent(nullptr);
  const platform::Node* spot = customer->GetCoffeePos();
  std::array<glm::vec3, ArcPoints> path{};
  Utils::CreatePath(item->Position(), spot ? spot->Position() : customer->GetNode().Position(),
                    HandArcHeight, path);
  platform::Tween::MovePath(*item, path, HandSeconds)
      .SetEase(platform::Ease::Linear)
      .OnComplete([to = platform::Handle<CustomerController>(customer),
                   given = platform::Handle<platform::Node>(item)] {
        if (to) to->ReceiveTheCoffee(given.Get());
      });
  ++served_;
  commodityList.erase(commodityList.begin());
  waiterStates = WaiterStates::Wait;
  if (ai) ai->isStopped = false;
  NextJob();
}

// Clears `isServing` before ServeCustomer, which would otherwise return without choosing anything.
// An empty queue is allowed and leads back to the rest position.
void WaiterController::NextJob() {
  isServing = false;
  if (!customers.empty()) customers.erase(customers.begin());
  ServeCustomer();
}

void WaiterController::ArriveWithReturn() {
  if (DistanceToDestination() > ReturnReach) return;
  // The item goes to the pool rather than back onto the table. `isServing` has stayed set during
  // the walk back, so customers announced meanwhile are only taken up below.
  if (!commodityList.empty() && commodityList.front())
    ObjectPool::Instance().UnSpawn(*commodityList.front());
  commodityList.clear();
  waiterStates = WaiterStates::Wait;
  isServing = false;
  ServeCustomer();
}

void WaiterController::TurnToRest() {
  if (DistanceToDestination() > ReturnReach) return;
  platform::Node& node = GetNode();
  // Each frame covers 0.3 of the turn that is left: 90 degrees off becomes 63, then 44.1.
  node.SetRotation(glm::slerp(node.Rotation(), normalRotation, RestTurn));
}

void WaiterController::OnPlayerShipmentListener(platform::Node& customer) {
  auto found = std::find_if(customers.begin(), customers.end(),
                            [&](const auto& queued) { return queued.Get() == &customer; });
  if (found == customers.end()) return;
  const bool first = found == customers.begin();
  customers.erase(found);
  // A customer further back only leaves the queue; the job in hand goes on.
  if (!first) return;
  // With nothing on the tray the job is abandoned and a new one chosen. Otherwise the item
  // decides, through RouteCarried.
  if (commodityList.empty()) {
    waiterStates = WaiterStates::Wait;
    isServing = false;
    if (ai) ai->isStopped = false;
    ServeCustomer();
    return;
  }
  RouteCarried();
}

void WaiterController::ReturnGoods(CommodityType commodityType) {
  waiterStates = WaiterStates::ReturnGoods;
  const CommodityCounter* counter = GetCommodityCounterForCommodityType(commodityType);
  platform::Node* spot = counter ? counter->GetNode().Find("WaiterPos") : nullptr;
  Walk(spot);
  // Its own position as destination puts the waiter within ReturnReach, so ArriveWithReturn
  // finishes on a following update.
  if (!spot && ai) ai->SetDestination(GetNode().Position());  // no counter: drop it here
}

}  // namespace game
