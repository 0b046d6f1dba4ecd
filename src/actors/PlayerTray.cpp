// The player's tray: goods taken from a counter in pairs onto its columns, handed to the
// customers in reach, and beans poured into the coffee machine.

#include <algorithm>
#include <array>
#include <cmath>

#include "actors/CustomerController.h"
#include "actors/GameManager.h"
#include "actors/PlayerManager.h"
#include "ads/AdsManager.h"
#include "core/Config.h"
#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "core/ObserverManager.h"
#include "core/Utils.h"
#include "platform/physics/Physics.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "presentation/AudioManager.h"
#include "progression/MissionManager.h"
#include "shop/CoffeeController.h"
#include "shop/PutInCoffeeBean.h"

namespace game {
namespace {

constexpr glm::vec3 TrayRotation{0.0f, 180.0f, 0.0f};  // how goods stand on the tray, degrees
constexpr int ArcPoints = 5;
constexpr float PickUpArc = 5.0f;  // units over the straight line
constexpr float DeliverArc = 4.0f;
constexpr float PutInArc = 6.0f;
constexpr float ShrinkDelay = 0.2f;  // s into a bean's flight before it shrinks
constexpr float SlideSlack = 0.1f;   // units off its place before an item slides
constexpr int InterstitialDeliveries = 14;

using Arc = std::array<glm::vec3, ArcPoints>;

glm::vec3 StackPosition(std::size_t index) {
  return {0.0f, Config::CommodityHeight * static_cast<float>(index), 0.0f};
}

std::size_t ItemsIn(const platform::Handle<platform::Node>& column) {
  return column ? column->ChildCount() : 0;
}

// In order of `less`, equal ones as they were: std::stable_sort without its scratch buffer,
// which a tray's few columns do not need.
template <class Less>
void SortColumns(std::vector<platform::Handle<platform::Node>>& columns, Less less) {
  for (auto it = columns.begin(); it != columns.end(); ++it)
    std::rotate(std::upper_bound(columns.begin(), it, *it, less), it, it + 1);
}

}  // namespace

void PlayerManager::FoundCoffee(platform::Node& targetParent) { Claim(targetParent, "Coffee"); }

void PlayerManager::FoundCoffeeBean(platform::Node& targetParent) {
  Claim(targetParent, "CoffeeBean");
}

// The slots from the last to the first; a claimed item stays on its slot until taken, so a slot
// gives nothing more until it has left.
void PlayerManager::Claim(platform::Node& targetParent, const char* availableTag) {
  for (std::size_t i = targetParent.ChildCount(); i-- > 0;) {
    platform::Node* slot = targetParent.Child(i);
    if (slot->ChildCount() == 0) continue;
    platform::Node* item = slot->Child(slot->ChildCount() - 1);
    if (!item->HasTag(availableTag)) continue;
    pickUpList.emplace_back(item);
    item->SetTag("Untagged");
  }
}

void PlayerManager::PickUpAnim() {
  if (!trayModel || trayQueue.size() < 2) return;
  // A claimed item gone meanwhile (its counter was reset) is skipped, not carried.
  std::erase_if(pickUpList, [](const auto& item) { return !item; });
  if (pickUpList.size() < 2) return;
  if (!trayModel->ActiveSelf()) trayModel->SetActive(true);
  SortColumns(trayQueue, [](const auto& a, const auto& b) { return ItemsIn(a) < ItemsIn(b); });
  platform::Node* taken[2] = {pickUpList[0].Get(), pickUpList[1].Get()};
  pickUpList.erase(pickUpList.begin(), pickUpList.begin() + 2);
  for (int i = 0; i < 2; ++i) {
    platform::Node& item = *taken[i];
    platform::Node& column = *trayQueue[i];
    item.SetParent(&column);
    item.SetLocalEulerAngles(TrayRotation);
    Arc arc;
    Utils::CreatePath(item.LocalPosition(), StackPosition(column.ChildCount() - 1), PickUpArc, arc);
    platform::TweenHandle flight =
        platform::Tween::MovePath(item, arc, FlightTime, platform::TweenSpace::Local);
    if (i == 1)
      flight.OnComplete([self = platform::Handle<PlayerManager>(this)] {
        if (!self || self->trayQueue.empty()) return;
        if (auto* audio = AudioManager::Instance())
          audio->GetStackSound(static_cast<int>(ItemsIn(self->trayQueue[0])) - 1);
      });
  }
  trayCoffeeNum += 2;
  tally_.picked += 2;
  RefreshAnim();
  const int columns = std::max(trayMaxColumns, 1);
  const float rise = std::ceil(static_cast<float>(trayCoffeeNum) / columns) - 3.0f;
  if (rise >= 1.0f)
    if (auto* hub = GameManager::Instance()) hub->SetCoffeeCameraOffset(rise);
}

platform::Node* PlayerManager::TakeFromTray(CommodityType type) {
  SortColumns(trayQueue, [](const auto& a, const auto& b) { return ItemsIn(a) > ItemsIn(b); });
  for (const auto& column : trayQueue) {
    for (std::size_t i = ItemsIn(column); i-- > 0;) {
      platform::Node* item = column->Child(i);
      const auto* goods = item->GetComponent<CoffeeController>();
      if (!goods || goods->type != type) continue;
      item->SetParent(nullptr);
      return item;
    }
  }
  return nullptr;
}

void PlayerManager::FoundCustomer() {
  auto* physics = GetWorld().GetSystem<platform::Physics>();
  if (!physics || trayCoffeeNum <= 0) return;  // nothing to hand over: the search is moot
  physics->OverlapSphere(GetNode().Position(), serveRadius,
                         platform::LayerMask::Of(CustomerController::ServableLayer), found_);
  for (platform::Collider* collider : found_) {
    platform::Node& node = collider->GetNode();
    if (&node == &GetNode() || !node.HasTag("Customer")) continue;
    auto* customer = node.GetComponent<CustomerController>();
    if (!customer) continue;
    if (customer->states == CustomerStates::WaitingCoffee ||
        customer->states == CustomerStates::TakeAway)
      DeliverCoffee(customer->commodityType, *customer);
  }
}

void PlayerManager::DeliverCoffee(CommodityType type, CustomerController& customer) {
  platform::Node* item = TakeFromTray(type);
  if (!item) return;
  customer.ReceiveTheCoffee(item);
  const platform::Node* to = customer.GetCoffeePos();
  Arc arc;
  Utils::CreatePath(item->Position(), to ? to->Position() : customer.GetNode().Position(),
                    DeliverArc, arc);
  platform::Tween::MovePath(*item, arc, FlightTime);
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::PutIn);
  --trayCoffeeNum;
  ++tally_.served;
  if (trayCoffeeNum <= 0) {
    if (trayModel) trayModel->SetActive(false);
    RefreshAnim();
  }
  if (auto* missions = MissionManager::Instance())
    missions->HandleMissionData(MissionType::Serve, 1);
  if (auto* observers = ObserverManager::Instance())
    observers->NotifyWaiterCustomerShipmentForPlayer(customer.GetNode());
  RearrangeProducts();
  customer.GetNode().SetLayer(ServedLayer);
  ++LocalData::gameCount;
  if (LocalData::gameCount > InterstitialDeliveries)
    if (auto* ads = AdsManager::Instance(); ads && ads->InterstitialAdIsLoad())
      ads->ShowInterstitialAd();
}

void PlayerManager::DeliverCoffeeBean(CommodityType type, PutInCoffeeBean& target) {
  platform::Node* bean = TakeFromTray(type);
  if (!bean) return;
  const platform::Node* to = target.TargetPoint();
  Arc arc;
  Utils::CreatePath(bean->Position(), to ? to->Position() : target.GetNode().Position(), PutInArc,
                    arc);
  platform::Tween::MovePath(*bean, arc, FlightTime)
      .OnComplete([machine = platform::Handle<PutInCoffeeBean>(&target)] {
        if (machine) machine->PutInDone();
      });
  // Shrunk into the machine, the bean goes back to its pool as it was, so that deliveries
  // reuse it instead of making new ones.
  platform::Tween::Scale(*bean, 0.0f, SlideTime)
      .SetDelay(ShrinkDelay)
      .OnComplete([gone = platform::Handle<platform::Node>(bean), size = bean->LocalScale()] {
        if (!gone) return;
        ObjectPool::Instance().UnSpawn(*gone);
        if (!gone->ActiveSelf()) gone->SetLocalScale(size);  // pooled: whole for its next use
      });
  --trayCoffeeNum;
  ++tally_.beansPutIn;
  if (trayCoffeeNum <= 0) {
    if (trayModel) trayModel->SetActive(false);
    RefreshAnim();
  }
  RearrangeProducts();
}

void PlayerManager::RearrangeProducts() {
  if (!trayModel) return;
  for (std::size_t c = 0; c < trayModel->ChildCount(); ++c) {
    platform::Node& column = *trayModel->Child(c);
    for (std::size_t k = 0; k < column.ChildCount(); ++k) {
      platform::Node& item = *column.Child(k);
      const float place = StackPosition(k).y;
      if (std::abs(item.LocalPosition().y - place) > SlideSlack)
        platform::Tween::MoveY(item, place, SlideTime, platform::TweenSpace::Local)
            .SetEase(platform::Ease::Linear);
    }
  }
}

}  // namespace game
