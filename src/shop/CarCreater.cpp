#include "shop/CarCreater.h"

#include <string>

#include "core/ObjectPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

namespace game {

// The pools are filled at creation and the cars hidden at the first frame, once the frame has
// started their components: a car's first drive then costs no more than any other.
void CarCreater::OnCreate() {
  for (const platform::TemplateRef& look : carPrefabs) {
    if (!look) continue;
    const std::string name = ObjectPool::NameOf(*look.Get());
    for (int i = 0; i < MostOnRoad; ++i)
      ObjectPool::Instance().Spawn(name, *look.Get(), glm::vec3(0.0f), &GetNode());
  }
}

void CarCreater::OnStart() {
  platform::Node& road = GetNode();
  for (std::size_t i = 0; i < road.ChildCount(); ++i)
    ObjectPool::Instance().UnSpawn(*road.Child(i));
  DrawCountTime();
}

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
