#include "actors/PlayerManager.h"

#include "actors/GameManager.h"
#include "core/ObjectPool.h"
#include "core/Utils.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "presentation/AudioManager.h"
#include "presentation/MenuManager.h"
#include "progression/MissionManager.h"
#include "shop/Price.h"

namespace game {

void PlayerManager::OnCreate() {
  Singleton<PlayerManager>::OnCreate();
  if (Instance() != this) return;
  platform::Node& node = GetNode();
  moneyContent = node.Find("MoneyContent");
  rigid = node.GetComponent<platform::Body>();
  if (platform::Node* model = node.Find("Model")) anim = model->GetComponent<platform::Animator>();
  trayModel = node.Find("Model/Tray");
  canvas = node.Find("Canvas");
  if (platform::Camera* camera = platform::Camera::Main(GetWorld()))
    mainCamera = &camera->GetNode();
  if (auto* capsule = node.GetComponent<platform::CapsuleCollider>())
    bodyRadius_ = capsule->radius;
  else if (auto* sphere = node.GetComponent<platform::SphereCollider>())
    bodyRadius_ = sphere->radius;
  solid_ = platform::LayerMask::OfNames(GetWorld(), {"Obstacle"});
  FillTrayQueue();
  report_ = GetWorld().GetReport().Add("Player", [this](platform::ReportWriter& w) {
    const glm::vec3 p = GetNode().Position();
    const glm::vec3 r = GetNode().EulerAngles();
    w.Numbers("position", {p.x, p.y, p.z});
    w.Numbers("rotation", {r.x, r.y, r.z});
  });
}

void PlayerManager::OnDestroy() {
  GetWorld().GetReport().Remove(report_);
  Singleton<PlayerManager>::OnDestroy();
}

void PlayerManager::FillTrayQueue() {
  trayQueue.clear();
  if (!trayModel) return;
  const std::size_t count =
      std::min<std::size_t>(trayModel->ChildCount(), std::max(trayMaxColumns, 0));
  for (std::size_t i = 0; i < count; ++i) trayQueue.emplace_back(trayModel->Child(i));
}

void PlayerManager::SwitchAnim(RoleAnimStatus status) {
  if (anim) anim->SetInteger("Status", static_cast<int>(status));
}

void PlayerManager::SetIdleAnim() {
  SwitchAnim(trayCoffeeNum > 0 ? RoleAnimStatus::ServeIdle : RoleAnimStatus::NormalIdle);
}

void PlayerManager::SetRunAnim() {
  const bool carrying = trayCoffeeNum > 0;
  if (isUnlockCar)
    SwitchAnim(carrying ? RoleAnimStatus::ServeIdle : RoleAnimStatus::NormalIdle);
  else
    SwitchAnim(carrying ? RoleAnimStatus::ServeRun : RoleAnimStatus::NormalRun);
}

void PlayerManager::AutomaticallyPickUpMoney() {
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::GetMoney);
  GameManager* hub = GameManager::Instance();
  if (!hub) return;
  hub->CreateAbsorbEffect(GetNode());
  platform::Node* floor = hub->MoneyContent();
  if (!floor || !moneyContent) return;
  const glm::vec3 to = moneyContent->Position();
  for (std::size_t i = 0; i < floor->ChildCount(); ++i) {
    platform::Node* money = floor->Child(i);
    if (!money->ActiveSelf() || !money->HasTag("GroundMoney")) continue;
    if (auto* spin = money->GetComponent<platform::Animator>()) spin->SetEnabled(false);
    const Price* price = money->GetComponent<Price>();
    const int amount = price ? price->price : 0;
    money->SetTag("AirMoney");
    const std::vector<glm::vec3> path =
        Utils::CreatePath(money->Position(), to, MagnetArcHeight, 5);
    platform::Tween::MovePath(*money, path, MagnetFlySeconds)
        .OnComplete([money = platform::Handle<platform::Node>(money), amount] {
          if (!money) return;
          money->SetLayer(0);
          ObjectPool::Instance().UnSpawn(*money);
          if (auto* menu = MenuManager::Instance()) menu->CreateFlyMoneyAnim(amount);
          if (auto* missions = MissionManager::Instance())
            missions->HandleMissionData(MissionType::Money, amount);
        });
  }
}

void PlayerManager::OnLateUpdate() {
  // The camera may come into the scene after the player.
  if (!mainCamera)
    if (platform::Camera* camera = platform::Camera::Main(GetWorld()))
      mainCamera = &camera->GetNode();
  if (!canvas || !mainCamera) return;
  canvas->LookAt(canvas->Position() + mainCamera->Forward());
}

}  // namespace game
