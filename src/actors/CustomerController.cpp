/*
 * Runs one customer's visit to a shop as a state machine driven by its walking. OnUpdate waits
 * until the agent has arrived, then calls the handler for the current state, which picks the next
 * state and usually the next destination. From the entrance the customer goes to a free seat or a
 * take-away queue, or turns back if there is neither; once there it shows its bubble and orders.
 * Leaving ends at the parent node, the spawner, where the customer returns to the pool. Nodes are
 * reused, so StartGoEntrance has to reset what the last outing left.
 */
#include "actors/CustomerController.h"

#include "actors/CustomerCreateManager.h"
#include "actors/GameManager.h"
#include "actors/ShopPlaces.h"
#include "actors/TakeAwayController.h"
#include "actors/WaiterController.h"
#include "core/ObjectPool.h"
#include "core/ObserverManager.h"
#include "platform/camera/Camera.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTween.h"
#include "shop/ShopController.h"

namespace game {
namespace {

// Null means either that the path leads nowhere or that the node lacks the component, so callers
// need just one check.
template <class T>
T* ComponentAt(const platform::Node& node, std::string_view path) {
  const platform::Node* found = node.Find(path);
  return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace

void CustomerController::OnCreate() {
  platform::Node& node = GetNode();
  ai = node.GetComponent<platform::NavAgent>();
  canvas = node.Find("Canvas");
  need = node.Find("Canvas/Need");
  progress = ComponentAt<platform::Image>(node, "Canvas/Progress");
  icon = ComponentAt<platform::Image>(node, "Canvas/Need/Icon");
  anim = ComponentAt<platform::Animator>(node, "Model");
  // From here on ShowCanvas keeps the flag in step; switching the canvas node directly would leave
  // it stale.
  canvasShown_ = canvas && canvas->ActiveSelf();
  if (platform::Camera* camera = platform::Camera::Main(GetWorld()))
    mainCamera = &camera->GetNode();
  // Every order rewrites the icon's name: room for the longest now, so that none allocates.
  if (const auto* hub = GameManager::Instance(); hub && icon)
    for (const std::string& name : hub->commodityIcons) icon->sprite.reserve(name.size());
  // A sitting customer's computer is moved to another parent, so its own parent and local pose are
  // kept for putting it back.
  if (computer) {
    computerDefaultPos = computer->LocalPosition();
    computerDefaultRotate = computer->LocalEulerAngles();
    computerDefaultParent = computer->Parent();
  }
}

void CustomerController::OnUpdate() {
  // Arrived: the agent walks, has made its path, and has walked it (or found none).
  const platform::NavAgent* agent = ai.Get();
  // A handler may just have set a new destination; while its path is being made, that must not
  // pass for an arrival.
  if (!agent || agent->isStopped || agent->PathPending()) return;
  // Having no path counts as arrival, so an unreachable goal moves the visit on instead of holding
  // the customer in its state.
  if (agent->HasPath() && !agent->ReachedEndOfPath()) return;
  switch (states) {
    case CustomerStates::GoShopEntrance:
      ArrivalAtShopEntrance();
      break;
    case CustomerStates::GoDiningTable:
      ArrivalAtDiningTable();
      break;
    case CustomerStates::LeaveGoShopEntrance:
      ArrivalAtLeaveShopEntrance();
      break;
    case CustomerStates::Leave:
      ArrivalAtLeave();
      break;
    case CustomerStates::TakeAway:
      ArrivalAtQueue();
      break;
    // A waiting customer still stands at the end of its path, so the checks above pass every
    // frame. Doing nothing here keeps it from ordering again.
    case CustomerStates::WaitingCoffee:
    case CustomerStates::CheckTheCoffee:
      break;
  }
}

void CustomerController::OnLateUpdate() {
  // Most of a crowd shows no bubble: the flag spares them a look at the canvas node.
  if (!canvasShown_ || !canvas) return;
  if (!mainCamera)
    if (platform::Camera* camera = platform::Camera::Main(GetWorld()))
      mainCamera = &camera->GetNode();
  if (!mainCamera) return;
  billboard_.Along(*canvas, mainCamera->Forward());
}

void CustomerController::SwitchAnim(RoleAnimStatus status) {
  // The enum's number goes to the animator as it is, so reordering RoleAnimStatus changes which
  // animation plays.
  if (anim) anim->SetInteger("Status", static_cast<int>(status));
}

// The bubble pulses while it shows, and the canvas is on only while the bubble or the bar is:
// hidden ones cost the frame nothing.
void CustomerController::ShowNeed(bool shown) {
  // Without this check a repeated call would start a second pulse on top of the first.
  if (!need || need->ActiveSelf() == shown) return;
  need->SetActive(shown);
  if (shown) {
    // The last pulse may have stopped at any size, so each new one starts from full scale.
    need->SetLocalScale(glm::vec3(1.0f));
    platform::Tween::Scale(*need, NeedPulseScale, NeedPulseTime)
        .SetLoops(-1, platform::LoopType::Yoyo);
  } else {
    // The pulse loops without end, so it has to be stopped by hand when the bubble hides.
    platform::Tween::Kill(*need);
  }
  ShowCanvas();
}

void CustomerController::ShowProgress(bool shown) {
  if (!progress) return;
  progress->GetNode().SetActive(shown);
  ShowCanvas();
}

void CustomerController::ShowCanvas() {
  if (!canvas) return;
  // Worked out from both parts, so hiding the bar leaves the canvas on while the bubble still
  // shows.
  canvasShown_ = (need && need->ActiveSelf()) || (progress && progress->GetNode().ActiveSelf());
  canvas->SetActive(canvasShown_);
}

void CustomerController::ChooseComputer() {
  // The upper bound is exclusive, so the draw is 0 or 1 and about half the customers carry a
  // computer.
  isTakeComputer = GetWorld().GetRandom().Range(0, 2) == 0;
  if (computer) computer->SetActive(isTakeComputer);
}

void CustomerController::StartGoEntrance(platform::Node& targetShop, const glm::vec3& pos) {
  if (pack && pack->ActiveSelf()) pack->SetActive(false);
  ChooseComputer();
  shop = &targetShop;
  waiters = targetShop.Find("Waiters");
  entrance = pos;
  if (ai) ai->SetDestination(entrance);
  states = CustomerStates::GoShopEntrance;
  SwitchAnim(RoleAnimStatus::Move);
}

// Unlike StartGoEntrance this sets no state, destination or animation, and it accepts a null shop,
// which leaves the customer without waiters.
void CustomerController::InitShop(platform::Node* chair2, platform::Node* targetShop,
                                  glm::vec3 pos) {
  shop = targetShop;
  chair = chair2;
  entrance = pos;
  waiters = targetShop ? targetShop->Find("Waiters") : nullptr;
  ChooseComputer();
}

void CustomerController::ArrivalAtShopEntrance() {
  if (!shop) return;
  SwitchAnim(RoleAnimStatus::Move);
  // The visitors refuse every place, so both calls run to the end and only count.
  const int freeSeats = VisitFreeSeats(*shop, [](auto&, auto&) { return false; });
  const int openQueues = VisitOpenQueues(*shop, [](auto&) { return false; });
  platform::Random& random = GetWorld().GetRandom();
  if (freeSeats > 0) {
    // With both kinds free, a draw of 0 to 2 sends the customer to a seat and 3 to a queue, so one
    // in four takes away.
    if (openQueues > 0 && random.Range(0, 4) == 3)
      HandleCustomerTakeaway(openQueues);
    else
      HandleCustomerDine(freeSeats);
  } else if (openQueues > 0) {
    HandleCustomerTakeaway(openQueues);
  } else {
    states = CustomerStates::Leave;
    if (ai && GetNode().Parent()) ai->SetDestination(GetNode().Parent()->Position());
    if (auto* spawner = Spawner()) ++spawner->tally.turnedBack;
  }
}

void CustomerController::HandleCustomerDine(int freeSeats) {
  // The pick counts down over the free seats: with three free and a pick of 1, the first is passed
  // over and the second taken. The count must come from the same moment, or the pick could run
  // past the last seat and leave the state unchanged.
  int pick = GetWorld().GetRandom().Range(0, freeSeats);
  VisitFreeSeats(*shop, [&](DiningTableController& table, platform::Node& seat) {
    if (pick-- > 0) return false;
    chair = &seat;
    diningTableType = table.GetDiningTableType();
    table.SetOccupant(seat, &GetNode());  // reserved now: nobody else walks to it
    if (const platform::Node* point = seat.Find("Point"); point && ai)
      ai->SetDestination(point->Position());
    states = CustomerStates::GoDiningTable;
    return true;
  });
}

void CustomerController::HandleCustomerTakeaway(int openQueues) {
  isTackAway = true;
  isPacking = false;
  int pick = GetWorld().GetRandom().Range(0, openQueues);
  VisitOpenQueues(*shop, [&](TakeAwayController& queue) {
    if (pick-- > 0) return false;
    platform::Node* place = queue.GetQueuePoint(GetNode());
    diningTableType = DiningTableType::TakeAway;
    // For take-away, chair holds the place in the queue rather than a seat.
    chair = place;
    takeAwayController = &queue;
    if (place && ai) ai->SetDestination(place->Position());
    states = CustomerStates::TakeAway;
    if (auto* spawner = Spawner()) ++spawner->tally.queued;
    return true;
  });
}

void CustomerController::ArrivalAtDiningTable() {
  // Set before anything can return, so that this handler runs once even when the seat is gone.
  states = CustomerStates::WaitingCoffee;
  platform::Node* seat = chair.Get();
  if (!seat) return;
  // The seat's own parents carry the sitting direction, so its world rotation is the one.
  if (const platform::Node* point = seat->Find("Point")) GetNode().SetRotation(point->Rotation());
  // The agent must let go of the node's position, or it would pull against the move onto the seat.
  if (ai) ai->updatePosition = false;
  if (const platform::Node* sitDown = seat->Find("SitDownPos"))
    platform::Tween::Move(GetNode(), sitDown->Position(), SitDownTime);
  SwitchAnim(diningTableType == DiningTableType::BarCounter ? RoleAnimStatus::BarCounterSitDown
                                                            : RoleAnimStatus::DeckSitDown);
  ShowNeed(true);
  Order();
  getCoffeePos = seat->Find("CoffeePos");
  if (isTakeComputer && computer && getCoffeePos) {
    auto* hub = GameManager::Instance();
    // Reparented before it is placed, since the world position and rotation have to hold under the
    // new parent.
    computer->SetParent(hub ? hub->MoneyContent() : nullptr);
    computer->SetPosition(getCoffeePos->Position());
    computer->SetRotation(getCoffeePos->Rotation());  // facing the sitter, like the seat
    if (platform::Node* screen = computer->Find("Screen")) screen->SetLocalEulerAngles(ScreenOpen);
    // The computer now takes up the first spot on the table, so the order goes to the second.
    getCoffeePos = seat->Find("CoffeePos2");
  }
  if (auto* spawner = Spawner()) ++spawner->tally.seated;
  // The waiter is told last, when the order and the place to put it are already settled.
  platform::Node* waiter = GetWaiterForServeCustomerMin();
  auto* observers = ObserverManager::Instance();
  if (waiter && observers && shop) observers->NotifyWaiterCustomerCome(*shop, *waiter, GetNode());
}

void CustomerController::Order() {
  const auto* menu = shop ? shop->GetComponent<ShopController>() : nullptr;
  // Stays Null when the shop has no controller or nothing unlocked.
  commodityType = CommodityType::Null;
  if (menu && !menu->UnlockCommoditys().empty()) {
    const auto& goods = menu->UnlockCommoditys();
    commodityType = goods[static_cast<std::size_t>(
        GetWorld().GetRandom().Range(0, static_cast<int>(goods.size())))];
  }
  if (auto* hub = GameManager::Instance(); hub && icon)
    icon->sprite = hub->GetCommodityIconForCommodityType(commodityType);
}

void CustomerController::ArrivalAtQueue() {
  states = CustomerStates::WaitingCoffee;
  SwitchAnim(RoleAnimStatus::NormalIdle);
  if (chair) GetNode().SetRotation(chair->Rotation());
  // Packing runs on a timer shown by the bar, and its end counts as receiving the order, with no
  // item passed.
  if (isPacking && progress) {
    ShowProgress(true);
    progress->SetFillAmount(0.0f);
    platform::UiTween::Fill(*progress, 1.0f, PackingTime)
        .SetId(PackingTweenId)
        .OnComplete([self = platform::Handle<CustomerController>(this)] {
          // The tween can outlive the customer, so it holds a handle and does nothing once that is
          // empty.
          if (!self) return;
          self->ReceiveTheCoffee(nullptr);
          self->ShowProgress(false);
        });
  }
  if (need && need->ActiveSelf()) return;  // moved up in the queue: the order stands
  ShowNeed(true);
  Order();
  // A standing customer has no table, so its own node is the place for the order.
  getCoffeePos = &GetNode();
}

void CustomerController::SetQueuePoint(CustomerStates state, platform::Node& place) {
  if (!isTackAway) return;
  SwitchAnim(RoleAnimStatus::Move);
  // The caller's state decides what happens on arrival: TakeAway runs ArrivalAtQueue again, which
  // keeps the order while the bubble shows.
  states = state;
  chair = &place;
  if (ai) ai->SetDestination(place.Position());
}

// Picks the active waiter with the fewest customers. The first idle one wins at once and ties go
// to the earlier child: counts of 2, 1 and 1 give the second.
platform::Node* CustomerController::GetWaiterForServeCustomerMin() const {
  if (!waiters || waiters->ChildCount() == 0) return nullptr;
  platform::Node* best = nullptr;
  std::size_t fewest = 0;
  for (std::size_t i = 0; i < waiters->ChildCount(); ++i) {
    platform::Node* node = waiters->Child(i);
    const auto* waiter =
        node->ActiveInHierarchy() ? node->GetComponent<WaiterController>() : nullptr;
    if (!waiter) continue;
    const std::size_t count = waiter->Customers().size();
    if (count == 0) return node;
    if (!best || count < fewest) {
      best = node;
      fewest = count;
    }
  }
  // With no active waiter the first child is returned, so the result may be an inactive node or
  // one without a WaiterController.
  return best ? best : waiters->Child(0);
}

void CustomerController::ArrivalAtLeaveShopEntrance() {
  // Leaving has two legs, first to the entrance and then from here to the spawner.
  if (ai && GetNode().Parent()) ai->SetDestination(GetNode().Parent()->Position());
  states = CustomerStates::Leave;
}

// The pool may hand this node out again, so nothing should use the customer's state after this
// call.
void CustomerController::ArrivalAtLeave() { ObjectPool::Instance().UnSpawn(GetNode()); }

DiningTableController* CustomerController::ChairTable() const {
  // A seat lies under "Chairs" under the table's "Model".
  const platform::Node* node = chair.Get();
  for (int up = 0; up < 3 && node; ++up) node = node->Parent();
  // Null if there is no chair, too few parents above it, or no table component on the third one
  // up.
  return node ? node->GetComponent<DiningTableController>() : nullptr;
}

// Found through the parent, so a customer moved under another node no longer counts in the
// tallies.
CustomerCreateManager* CustomerController::Spawner() const {
  const platform::Node* parent = GetNode().Parent();
  return parent ? parent->GetComponent<CustomerCreateManager>() : nullptr;
}

}  // namespace game
