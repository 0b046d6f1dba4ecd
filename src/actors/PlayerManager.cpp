#include "actors/PlayerManager.h"

#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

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

void PlayerManager::OnLateUpdate() {
  // The camera may come into the scene after the player.
  if (!mainCamera)
    if (platform::Camera* camera = platform::Camera::Main(GetWorld()))
      mainCamera = &camera->GetNode();
  if (!canvas || !mainCamera) return;
  canvas->LookAt(canvas->Position() + mainCamera->Forward());
}

}  // namespace game
