// The end of a customer's visit: served, it pays in coins dropped round it and walks out.

#include "actors/CustomerController.h"
#include "actors/CustomerCreateManager.h"
#include "actors/GameManager.h"
#include "actors/TakeAwayController.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/ObjectPool.h"
#include "core/Utils.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "shop/DiningTableController.h"
#include "shop/Price.h"

namespace game {

// Only ends the waiting: the bubble and the packing bar go and the customer counts as served.
// Giving back the item, paying and leaving follow in CheckOut once the wait is over.
void CustomerController::ReceiveTheCoffee(platform::Node* item) {
  states = CustomerStates::CheckTheCoffee;
  ShowNeed(false);
  const bool wasPacking = isPacking;
  isTackAway = false;
  if (wasPacking) StopPacking();
  if (auto* spawner = Spawner()) ++spawner->tally.served;
  const float wait =
      diningTableType == DiningTableType::TakeAway ? TakeAwayCheckOutTime : DineCheckOutTime;
  // The scale tween serves as the timer for CheckOut, 0.01 s in a queue and 2 s at a seat. Both
  // handles are checked late: a customer that is gone skips the checkout, and an item that is gone
  // arrives as null.
  platform::Tween::Scale(GetNode(), 1.0f, wait)
      .OnComplete([self = platform::Handle<CustomerController>(this),
                   given = platform::Handle<platform::Node>(item)] {
        if (self) self->CheckOut(given.Get());
      });
}

// Only this customer's countdowns stop (a close-up of the queue may have started a second
// one); the fronts of other queues keep packing.
void CustomerController::StopPacking() {
  if (!progress) return;
  platform::Tween::Kill(*progress);
  ShowProgress(false);
}

// Runs once per served customer. The price, the seat and the way of leaving are all read from the
// fields the order left behind, so those may be cleared only after their last use here.
void CustomerController::CheckOut(platform::Node* item) {
  // Null when the countdown packed the order, as no item was handed over then.
  if (item) ObjectPool::Instance().UnSpawn(*item);
  platform::Node& node = GetNode();
  if (diningTableType == DiningTableType::TakeAway) {
    SwitchAnim(RoleAnimStatus::Move);
    if (takeAwayController) takeAwayController->QueueOfEnd(node);
    if (pack) pack->SetActive(true);
  } else {
    // The customer glides to the seat's "Point" for 0.2 s while the standing-up pose set below
    // plays; the walking pose follows when the glide ends.
    if (const platform::Node* point = chair ? chair->Find("Point") : nullptr)
      platform::Tween::Move(node, point->Position(), SitDownTime)
          .OnComplete([self = platform::Handle<CustomerController>(this)] {
            if (self) self->SwitchAnim(RoleAnimStatus::Move);
          });
    SwitchAnim(diningTableType == DiningTableType::BarCounter ? RoleAnimStatus::BarCounterStandUp
                                                              : RoleAnimStatus::DeckStandUp);
    // The seat becomes free as soon as the customer starts to stand up, not when it has left the
    // shop.
    if (DiningTableController* table = ChairTable(); table && chair)
      table->SetOccupant(*chair, nullptr);
  }
  if (ai) ai->updatePosition = true;
  // Has to come before commodityType is set to Null below, since the price is looked up from it.
  CreateDropMoney(GameManager::GetCommodityPriceForCommodityType(commodityType));
  if (ai) ai->SetDestination(entrance);
  states = CustomerStates::LeaveGoShopEntrance;
  commodityType = CommodityType::Null;
  if (isTakeComputer && computer) {
    // The parent goes first because the saved position and angles are relative to it. The screen's
    // zero angles undo ScreenOpen, so the laptop is carried shut.
    computer->SetParent(computerDefaultParent.Get(), false);
    computer->SetLocalPosition(computerDefaultPos);
    computer->SetLocalEulerAngles(computerDefaultRotate);
    if (platform::Node* screen = computer->Find("Screen"))
      screen->SetLocalEulerAngles(glm::vec3(0.0f));
  }
}

// Spawns the same number of coins whatever the amount, and only their values differ. Without a hub
// or a coin template nothing is dropped.
void CustomerController::CreateDropMoney(int moneyNum) {
  auto* hub = GameManager::Instance();
  const platform::Template* model = hub ? hub->MoneyPrefab() : nullptr;
  if (!model) return;
  const std::string name = ObjectPool::NameOf(*model);
  constexpr int N = Config::CustomerDropMoneyNum;
  CustomerCreateManager* spawner = Spawner();
  for (int i = 0; i < N; ++i) {
    platform::Node* coin = ObjectPool::Instance().Spawn(name, *model, hub->MoneyContent());
    const glm::vec3 from = GetNode().Position() + glm::vec3(0.0f, CoinRise, 0.0f);
    coin->SetPosition(from);
    if (platform::Node* trail = coin->Find("Trail")) trail->SetActive(true);
    coin->SetTag("AirMoney");
    coin->SetLayer(MoneyLayer);
    // The last coin takes the remainder, so the values add up to moneyNum. With N = 5, an amount
    // of 23 gives 4, 4, 4, 4 and 7, and an amount of 3 gives four coins of 0 and one of 3.
    const int value = moneyNum / N + (i == N - 1 ? moneyNum % N : 0);
    if (auto* price = coin->GetComponent<Price>()) price->price = value;
    auto* animator = coin->GetComponent<platform::Animator>();
    // The animator stays off during the flight and is enabled again on landing.
    if (animator) animator->SetEnabled(false);
    const glm::vec3 to = BaseUtils::GetMoneyDownPos(GetNode(), Config::CustomerDropMoneyScope);
    BaseUtils::BallPath path;
    BaseUtils::CreateBallPath(from, to, CoinArcHeight, path);
    platform::Tween::MovePath(*coin, path, CoinFlightTime)
        .SetEase(platform::Ease::Flash)
        .OnComplete([landed = platform::Handle<platform::Node>(coin),
                     spin = platform::Handle<platform::Animator>(animator)] {
          if (!landed) return;
          if (platform::Animator* a = spin.Get()) {
            a->SetEnabled(true);
            const float length = Utils::GetAnimationLengthByName(*a, "Money");
            // A random starting point in the clip keeps coins that land together from spinning in
            // step.
            a->Play("Money", 0, landed->GetWorld().GetRandom().Range(0.0f, length));
          }
          // The tag changes only here, so "GroundMoney" marks coins whose flight has ended.
          landed->SetTag("GroundMoney");
        });
    if (spawner) {
      ++spawner->tally.coinsDropped;
      spawner->tally.moneyDropped += value;
    }
  }
}

}  // namespace game
