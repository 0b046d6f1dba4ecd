#include "shop/CarCreater.h"

#include "core/ObjectPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

namespace game {

void CarCreater::OnStart() { DrawCountTime(); }

void CarCreater::DrawCountTime() {
  countTime = GetWorld().GetRandom().Range(MinCountTime, MaxCountTime);
}

void CarCreater::OnUpdate() {
  timer += GetWorld().GetTime().deltaTime;
  if (timer < countTime) return;
  timer = 0.0f;
  DrawCountTime();
  CreateCar();
}

void CarCreater::CreateCar() {
  if (carPrefabs.empty()) return;
  const int look = GetWorld().GetRandom().Range(0, static_cast<int>(carPrefabs.size()));
  const platform::Template* model = carPrefabs[static_cast<std::size_t>(look)].Get();
  if (!model) return;
  platform::Node* car =
      ObjectPool::Instance().Spawn(ObjectPool::NameOf(*model), *model, glm::vec3(0.0f), &GetNode());
  ++carsSent_;
  platform::Tween::MoveX(*car, DriveDistance, DriveSeconds, platform::TweenSpace::Local)
      .SetEase(platform::Ease::Linear)
      .OnComplete([done = platform::Handle<platform::Node>(car)] {
        if (done) ObjectPool::Instance().UnSpawn(*done);
      });
}

}  // namespace game
