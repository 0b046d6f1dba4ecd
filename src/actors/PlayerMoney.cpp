// The player collecting money: notes walked over fly to it, the magnet pulls every note at
// once, and the "+$" label over its head counts what came in.

#include <array>
#include <string>

#include "actors/CustomerController.h"
#include "actors/GameManager.h"
#include "actors/PlayerManager.h"
#include "core/ObjectPool.h"
#include "core/Utils.h"
#include "platform/physics/Physics.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTween.h"
#include "presentation/AudioManager.h"
#include "presentation/MenuManager.h"
#include "progression/MissionManager.h"
#include "shop/Price.h"

namespace game {
namespace {

// Size of the array that receives the magnet's path.
constexpr int ArcPoints = 5;
constexpr float MessagePulseScale = 1.25f;
constexpr float MessagePulseTime = 0.2f;  // s each way
constexpr float MessageFadeInTime = 0.1f;
// The pulse ends at 2 x 0.2 = 0.4 s, so the label rests for 0.2 s before it fades, and the whole
// message lasts 0.9 s.
constexpr float MessageFadeOutAt = 0.6f;  // s into the message
constexpr float MessageFadeOutTime = 0.3f;

// Takes a note off the floor: no longer collectable, no longer spinning; what it is worth.
int Lift(platform::Node& money) {
  // Both ways of collecting accept only "GroundMoney", so the new tag is what keeps a note in
  // flight from being collected and paid twice.
  money.SetTag("AirMoney");
  if (auto* spin = money.GetComponent<platform::Animator>()) spin->SetEnabled(false);
  const auto* price = money.GetComponent<Price>();
  // A note without a price is worth 0 but still flies and counts as a coin.
  return price ? price->price : 0;
}

}  // namespace

void PlayerManager::FoundMoney() {
  auto* physics = GetWorld().GetSystem<platform::Physics>();
  if (!physics || !moneyContent) return;
  physics->OverlapSphere(GetNode().Position(), checkMoneyRadius,
                         platform::LayerMask::Of(CustomerController::MoneyLayer), found_);
  for (platform::Collider* collider : found_) {
    platform::Node& money = collider->GetNode();
    // Notes already flying can still be inside the sphere on the next frame; the tag test passes
    // over them.
    if (&money == &GetNode() || !money.HasTag("GroundMoney")) continue;
    // Read now and carried by the callback, so the credit does not depend on the note's state at
    // landing.
    const int amount = Lift(money);
    // The container sits at the origin, so its local space is the world's.
    platform::Tween::Move(money, moneyContent->Position(), MoneyFlightTime,
                          platform::TweenSpace::Local)
        .SetEase(platform::Ease::Flash)
        .OnComplete([self = platform::Handle<PlayerManager>(this),
                     note = platform::Handle<platform::Node>(&money), amount] {
          if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::GetMoney);
          if (self && note) self->Collected(*note, amount);
        });
  }
}

void PlayerManager::AutomaticallyPickUpMoney() {
  // One sound for the whole pull, whereas walked-over notes each play theirs on arrival. It plays
  // even when no note is lying about.
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::GetMoney);
  auto* hub = GameManager::Instance();
  if (!hub) return;
  hub->CreateAbsorbEffect(GetNode());
  platform::Node* container = hub->MoneyContent();
  if (!container || !moneyContent) return;
  // Lift only changes the note, and notes go back to the pool when their flight ends, so this loop
  // does not remove children while it walks them by index.
  for (std::size_t i = 0; i < container->ChildCount(); ++i) {
    platform::Node& money = *container->Child(i);
    if (!money.ActiveSelf() || !money.HasTag("GroundMoney")) continue;
    const int amount = Lift(money);
    std::array<glm::vec3, ArcPoints> arc;
    // The path is worked out once, to where the player's "MoneyContent" is now; it is not worked
    // out again if the player walks on.
    Utils::CreatePath(money.Position(), moneyContent->Position(), MagnetArcHeight, arc);
    platform::Tween::MovePath(money, arc, MagnetFlySeconds)
        .OnComplete([self = platform::Handle<PlayerManager>(this),
                     note = platform::Handle<platform::Node>(&money), amount] {
          if (self && note) self->Collected(*note, amount);
        });
  }
}

// Both kinds of pickup end here, from callbacks that first check that the player and the note
// still exist. The value comes in as `amount`, and the note is not touched after it returns to the
// pool, which may hand it out again.
void PlayerManager::Collected(platform::Node& money, int amount) {
  money.SetLayer(0);
  ObjectPool::Instance().UnSpawn(money);
  if (auto* menu = MenuManager::Instance()) menu->CreateFlyMoneyAnim(amount);
  if (auto* missions = MissionManager::Instance())
    missions->HandleMissionData(MissionType::Money, amount);
  ++tally_.coinsCollected;
  tally_.moneyEarned += amount;
  ShowGetMoneyMessage(amount);
}

void PlayerManager::ShowGetMoneyMessage(int price) {
  // The total runs on while messages interrupt each other: notes of 5 and 10 landing half a second
  // apart show "+$5" and then "+$15". It returns to 0 when a message plays to its end, so a later
  // note starts afresh.
  getMoneyNum += price;
  if (!getMoneyText) return;
  platform::Text& label = *getMoneyText;
  label.text = "+$" + std::to_string(getMoneyNum);
  // The old sequence has to end first, or its fade-out would work against the new fade-in on the
  // same label.
  getMoneyMessageSequence.Kill();
  platform::Node& node = label.GetNode();
  // An interrupted pulse can leave the label anywhere up to 1.25; the new one must start from 1,
  // because its yoyo loop returns to the scale it began with.
  node.SetLocalScale(glm::vec3(1.0f));
  getMoneyMessageSequence = platform::Tween::NewSequence(GetWorld());
  getMoneyMessageSequence
      .Insert(
          0.0f,
          platform::UiTween::Fade(label, 1.0f, MessageFadeInTime).SetEase(platform::Ease::Linear))
      .Insert(0.0f, platform::Tween::Scale(node, MessagePulseScale, MessagePulseTime)
                        .SetEase(platform::Ease::Linear)
                        .SetLoops(2, platform::LoopType::Yoyo))
      .Insert(MessageFadeOutAt, platform::UiTween::Fade(label, 0.0f, MessageFadeOutTime))
      .OnComplete([self = platform::Handle<PlayerManager>(this)] {
        // The handle is checked because the player may be gone by the time the message ends.
        if (self) self->getMoneyNum = 0;
      });
}

}  // namespace game
