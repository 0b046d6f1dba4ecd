#include "shop/BuildingController.h"

#include <algorithm>

#include "actors/GameManager.h"
#include "core/Config.h"
#include "core/GoldNum.h"
#include "core/LocalData.h"
#include "core/Progress.h"
#include "platform/scene/World.h"
#include "platform/storage/SaveTransaction.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTween.h"
#include "presentation/AudioManager.h"
#include "presentation/MenuManager.h"
#include "progression/MissionManager.h"
#include "shop/ShopController.h"

namespace game {
namespace {

constexpr float PopInSeconds = 0.3f;
constexpr float PadScale = 0.01f;  // the pad canvas: 100 canvas units a metre
constexpr float RingEmptySeconds = 0.1f;
constexpr double PaidTailSeconds = 0.1;  // after the last step, before the unlock

bool IsPlayer(const platform::Collider& other) { return other.GetNode().HasTag("Player"); }

}  // namespace

ShopController* BuildingController::ParentShopScript() const { return parentShopScript.Get(); }

void BuildingController::SetParentShopScript(ShopController* shop) { parentShopScript = shop; }

void BuildingController::OnCreate() {
  platform::Node& node = GetNode();
  canvas = node.Find("Canvas");
  model = node.Find("Model");
  if (canvas) {
    if (platform::Node* ring = canvas->Find("Progress"))
      progress = ring->GetComponent<platform::Image>();
    if (platform::Node* label = canvas->Find("Gold/Text"))
      goldText = label->GetComponent<platform::Text>();
  }
}

void BuildingController::OnStart() {
  InitNeed();
  InitStates(false);
  // Every coin is saved as it is paid, so a game that ended in the short wait after the last
  // step left a pad with nothing to pay: it is bought now rather than waiting for a wallet that
  // may be empty.
  if (States() == BuildingStates::NeedGold && RequireCost() <= 0) Unlock();
}

void BuildingController::InitStates(bool isAnim) {
  const BuildingStates state = States();
  if (model) model->SetActive(state == BuildingStates::Show);
  if (canvas) canvas->SetActive(state == BuildingStates::NeedGold);
  if (collider) collider->SetEnabled(state != BuildingStates::Show);
  if (trigger) trigger->SetEnabled(state == BuildingStates::NeedGold);
  if (isAnim) {
    if (state == BuildingStates::NeedGold && canvas) {
      canvas->SetLocalScale(glm::vec3(0.0f));
      platform::Tween::Scale(*canvas, PadScale, PopInSeconds).SetEase(platform::Ease::OutBack);
    } else if (state == BuildingStates::Show && model) {
      model->SetLocalScale(glm::vec3(0.0f));
      platform::Tween::Scale(*model, 1.0f, PopInSeconds).SetEase(platform::Ease::OutBack);
    }
  }
  if (state == BuildingStates::Show) ShowStatus();
}

void BuildingController::InitNeed() {
  if (goldText) goldText->text = GoldNum(std::to_string(RequireCost())).GoldCountText();
}

void BuildingController::UnlockGround() {
  SetStates(BuildingStates::NeedGold);
  InitStates(true);
}

void BuildingController::OnTriggerEnter(platform::Collider& other) {
  if (!IsPlayer(other) || States() == BuildingStates::Show || LocalData::coin <= 0 || !progress)
    return;
  // Killing the last ring tween (a fill, or the emptying after leaving) keeps one on the ring.
  progressTweener.Kill();
  progress->SetFillAmount(0.0f);
  progressTweener = platform::UiTween::Fill(*progress, 1.0f, Config::UseMoneyCountDownTime)
                        .SetEase(platform::Ease::Linear)
                        .OnComplete([self = platform::Handle<BuildingController>(this)] {
                          if (self) self->StartConsume();
                        });
}

void BuildingController::OnTriggerLeave(platform::Collider& other) {
  if (!IsPlayer(other) || States() == BuildingStates::Show) return;
  // A fill that has not completed must never start the payment.
  progressTweener.Kill();
  if (progress) {
    progressTweener =
        platform::UiTween::Fill(*progress, 0.0f, RingEmptySeconds).SetEase(platform::Ease::Flash);
  }
  StopConsume();
}

void BuildingController::StartConsume() {
  if (isOpenIEnumerator) return;
  isOpenIEnumerator = true;
  consume = StartRoutine(Consume());
  if (auto* audio = AudioManager::Instance()) audio->PlayUnlockAudio();
}

void BuildingController::StopConsume() {
  if (!isOpenIEnumerator) return;
  isOpenIEnumerator = false;
  if (auto* audio = AudioManager::Instance()) audio->StopUnlockAudio();
  StopRoutine(consume);
  if (RequireCost() > 0) {
    if (auto* shop = ParentShopScript()) shop->SaveData(BuildId(), buildData);
  } else {
    Unlock();
  }
}

// Takes `multiple` coins a step for the first twenty steps (1 + 20 x 0.05f sums to just under
// 2 in 32-bit floats), twice that for the next twenty, and so on; the last step takes what is
// left. Any payment of 80 or more is done in about 30 steps of 0.05 s, then a 0.1 s tail.
platform::Routine BuildingController::Consume() {
  std::int32_t consumeNum = std::min(LocalData::coin, RequireCost());
  const float delayTime = (static_cast<float>(consumeNum) / 20.0f) / static_cast<float>(consumeNum);
  float cumulativeTime = 1.0f;
  const std::int32_t multiple = consumeNum >= 80 ? consumeNum / 40 : 1;
  while (consumeNum > 0) {
    cumulativeTime += delayTime;
    const std::int32_t step =
        std::min(multiple * static_cast<std::int32_t>(cumulativeTime), consumeNum);
    consumeNum -= step;
    Pay(step);
    co_await platform::WaitForSeconds(delayTime);
  }
  co_await platform::WaitForSeconds(PaidTailSeconds);
  if (auto* audio = AudioManager::Instance()) audio->StopUnlockAudio();
  isOpenIEnumerator = false;
  if (RequireCost() <= 0) {
    Unlock();
  } else if (auto* shop = ParentShopScript()) {
    shop->SaveData(BuildId(), buildData);
  }
}

void BuildingController::Pay(std::int32_t step) {
  {
    // The wallet and the pad's record are saved together at every step: a game killed while
    // paying keeps each coin either in the wallet or in the pad.
    platform::SaveTransaction together(GetWorld().Service<platform::SaveTransactions>());
    SetRequireCost(RequireCost() - step);
    LocalData::HandleCoin(-step);
    if (auto* shop = ParentShopScript()) shop->SaveData(BuildId(), buildData);
  }
  if (auto* menu = MenuManager::Instance()) menu->SetMoneyText();
  InitNeed();
}

void BuildingController::Unlock() {
  // Everything the unlock saves (this building, what it reveals, the mission count) at once.
  platform::SaveTransaction together(GetWorld().Service<platform::SaveTransactions>());
  if (auto* missions = MissionManager::Instance())
    missions->HandleMissionData(MissionType::Unlock, 1);
  if (const ShopController* shop = ParentShopScript()) Progress::Purchased(shop->id, BuildId());
  Show();
}

void BuildingController::Show() {
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::BuildDone);
  SetStates(BuildingStates::Show);
  InitStates(true);
  if (auto* hub = GameManager::Instance()) hub->ScanPath();
  Init();
}

void BuildingController::Init() {
  if (auto* shop = ParentShopScript()) shop->SaveData(BuildId(), buildData);
}

}  // namespace game
