/*
 * Runs a bonus object from arming to its return to the pool. Init starts a wait that ends either
 * in its completion or in the player's touch, and both paths go through Leave. The armed_ flag
 * decides which came first, so one arming is either ignored or opened, not both.
 */
#include "progression/EventController.h"

#include "actors/GameManager.h"
#include "core/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "progression/RandomEvents.h"

namespace game {

using platform::Tween;

void EventController::Init(RandomEventType type) {
  randomEventType = type;
  armed_ = true;
  platform::Node& node = GetNode();
  // The tween serves as a timer: it completes 1 + 30 = 31 real seconds after Init.
  Tween::Scale(node, 1.0f, CheckSeconds)
      .SetDelay(CheckDelay)
      .SetUpdate(platform::UpdateKind::RealTime)
      .SetId(CheckEventId)
      .OnComplete([self = platform::Handle<EventController>(this)] {
        if (!self || !self->armed_) return;
        if (auto* hub = GameManager::Instance())
          hub->CreateSmokeEffect(self->GetNode().Position() +
                                 glm::vec3(0.0f, RandomEvents::SmokeRise, 0.0f));
        if (auto* events = RandomEvents::Instance()) {
          ++events->tally.ignored;
          events->AddEventType(self->randomEventType);
        }
        self->Leave();
      });
}

void EventController::OnTriggerEnter(platform::Collider& other) {
  if (!armed_ || !other.GetNode().HasTag("Player")) return;
  Tween::KillById(GetWorld(), CheckEventId);
  Tween::Kill(GetNode());  // the pop-in, when the player was standing on the spot
  Leave();
  if (auto* events = RandomEvents::Instance()) events->OpenEventDetail(randomEventType);
}

void EventController::Leave() {
  // Cleared before the 0.4 s shrink, during which the collider can still be touched.
  armed_ = false;
  Tween::Scale(GetNode(), 0.0f, LeaveSeconds)
      .SetEase(platform::Ease::InBack)
      .OnComplete([node = platform::Handle<platform::Node>(&GetNode())] {
        if (node) ObjectPool::Instance().UnSpawn(*node);
      });
}

}  // namespace game
