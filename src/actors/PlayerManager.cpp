/*
 * Looks up the player's parts at creation and then turns trigger contacts into work. Standing at a
 * counter or bean area claims goods into a shared list and calls the close-up camera; a timed
 * routine moves claimed goods to the tray in pairs, and leaving gives back the rest. Standing at
 * the machine feeds it beans at intervals. Every frame also serves customers, collects money and
 * watches the pad underfoot. The tray count picks the poses and the height of the close-up.
 */
#include "actors/PlayerManager.h"

#include <cmath>
#include <cstdio>

#include "actors/GameManager.h"
#include "core/Config.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "shop/CoffeeBean.h"
#include "shop/CommodityCounter.h"
#include "shop/PutInCoffeeBean.h"
#include "shop/ShopController.h"

namespace game {

void PlayerManager::OnCreate() {
  Singleton<PlayerManager>::OnCreate();
  // A duplicate leaves before the routine and the report are started, so neither runs twice.
  if (Instance() != this) return;
  platform::Node& node = GetNode();
  moneyContent = node.Find("MoneyContent");
  rigid = node.GetComponent<platform::Body>();
  if (platform::Node* model = node.Find("Model")) anim = model->GetComponent<platform::Animator>();
  trayModel = node.Find("Model/Tray");
  canvas = node.Find("Canvas");
  if (platform::Node* label = canvas ? canvas->Find("GetMoney") : nullptr)
    getMoneyText = label->GetComponent<platform::Text>();
  if (platform::Camera* camera = platform::Camera::Main(GetWorld()))
    mainCamera = &camera->GetNode();
  // A capsule is preferred to a sphere; with neither, the default radius stays.
  if (auto* capsule = node.GetComponent<platform::CapsuleCollider>())
    bodyRadius_ = capsule->radius;
  else if (auto* sphere = node.GetComponent<platform::SphereCollider>())
    bodyRadius_ = sphere->radius;
  solid_ = platform::LayerMask::OfNames(GetWorld(), {"Obstacle"});
  StartRoutine(PickUpRoutine());
  // Needs `trayModel`, which is looked up above.
  FillTrayQueue();
  AddReport();
}

void PlayerManager::OnDestroy() {
  // The report's callback captures `this`, so it has to go before the player does.
  GetWorld().GetReport().Remove(report_);
  Singleton<PlayerManager>::OnDestroy();
}

void PlayerManager::AddReport() {
  report_ = GetWorld().GetReport().Add("Player", [this](platform::ReportWriter& w) {
    const glm::vec3 p = GetNode().Position();
    const glm::vec3 r = GetNode().EulerAngles();
    w.Numbers("position", {p.x, p.y, p.z});
    w.Numbers("rotation", {r.x, r.y, r.z});
    w.Number("tray", trayCoffeeNum);
    w.Number("picked", tally_.picked);
    w.Number("served", tally_.served);
    w.Number("beansPutIn", tally_.beansPutIn);
    w.Number("coinsCollected", tally_.coinsCollected);
    w.Number("moneyEarned", tally_.moneyEarned);
    std::vector<std::string> bought;
    for (const Purchase& p : purchases_) {
      char at[32];
      // Two decimals after a space: a purchase at 12.5 s reads as the pad's id followed by "
      // 12.50".
      std::snprintf(at, sizeof at, " %.2f", p.time);
      bought.push_back(p.id + at);
    }
    w.Texts("purchases", bought);
  });
}

void PlayerManager::FillTrayQueue() {
  trayQueue.clear();
  if (!trayModel) return;
  // The smaller of the tray's children and the columns allowed: three children with a maximum of 2
  // give 2. A negative maximum counts as 0, so it cannot turn into a huge unsigned number.
  const std::size_t count =
      std::min<std::size_t>(trayModel->ChildCount(), std::max(trayMaxColumns, 0));
  for (std::size_t i = 0; i < count; ++i) trayQueue.emplace_back(trayModel->Child(i));
}

platform::Routine PlayerManager::PickUpRoutine() {
  for (;;) {
    co_await platform::WaitForSeconds(PickUpInterval);
    // A single claimed item waits for a second one, or goes back when the player leaves.
    if (pickUpList.size() >= 2) PickUpAnim();
  }
}

void PlayerManager::OnUpdate() {
  FoundCustomer();
  FoundMoney();
  NotePurchase();
}

// A pad is bought while the player stands on it; its volume may switch off at that moment, so
// the pad is watched from here rather than from its trigger.
void PlayerManager::NotePurchase() {
  // While the pad still needs gold it stays under watch.
  if (!padUnderfoot_ || padUnderfoot_->States() == BuildingStates::NeedGold) return;
  const BuildingController& pad = *padUnderfoot_;
  // Cleared on the first change of state, so one purchase is noted once; any state other than
  // `Show` is dropped without a note. `pad` stays usable, as only the handle is emptied.
  padUnderfoot_ = {};
  if (pad.States() != BuildingStates::Show) return;
  const std::string shop =
      pad.ParentShopScript() ? pad.ParentShopScript()->id + "/" : std::string();
  purchases_.push_back({shop + pad.BuildId(), GetWorld().GetTime().time});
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

void PlayerManager::RefreshAnim() {
  // Without a joystick the state counts as Default, which gives the idle pose.
  switch (touch ? touch->downType : ConfigEnum::Default) {
    case ConfigEnum::Default:
    case ConfigEnum::Up:
      SetIdleAnim();
      break;
    case ConfigEnum::Move:
      SetRunAnim();
      break;
    case ConfigEnum::Down:
      break;
  }
}

void PlayerManager::OnTriggerStay(platform::Collider& other) {
  platform::Node& volume = other.GetNode();
  // The collider must be the pad's own trigger; another volume on the same node goes on to the tag
  // tests below.
  if (auto* pad = volume.GetComponent<BuildingController>(); pad && &other == pad->trigger.Get()) {
    if (pad->States() == BuildingStates::NeedGold) padUnderfoot_ = pad;
    return;
  }
  if (volume.HasTag("Commodity")) {
    auto* counter = volume.GetComponent<CommodityCounter>();
    if (!counter || counter->States() != BuildingStates::Show) return;
    if (platform::Node* table = volume.Find("Model/Table")) FoundCoffee(*table);
    CallCoffeeCamera();
  } else if (volume.HasTag("CoffeeBeanArea")) {
    auto* area = volume.GetComponent<CoffeeBean>();
    if (!area || area->States() != BuildingStates::Show) return;
    if (platform::Node* points = volume.Find("Points")) FoundCoffeeBean(*points);
    CallCoffeeCamera();
  } else if (volume.HasTag("CoffeeBeanMachine")) {
    // Runs down only while the player is in the volume. It starts at 0, so the first contact tries
    // to deliver at once and later tries wait for the configured delay, whether or not there was a
    // bean to give.
    putInCoffeeBeanDelay -= GetWorld().GetTime().deltaTime;
    if (putInCoffeeBeanDelay > 0.0f) return;
    if (auto* machine = volume.GetComponent<PutInCoffeeBean>())
      DeliverCoffeeBean(CommodityType::CoffeeBean, *machine);
    putInCoffeeBeanDelay = Config::PutInCoffeeBeanMachineDelay;
  }
}

void PlayerManager::OnTriggerLeave(platform::Collider& other) {
  platform::Node& volume = other.GetNode();
  if (auto* pad = volume.GetComponent<BuildingController>(); pad && &other == pad->trigger.Get()) {
    // With overlapping pads, leaving one must not drop the other that is now being watched.
    if (pad == padUnderfoot_.Get()) padUnderfoot_ = {};
    return;
  }
  if (volume.HasTag("Commodity")) {
    auto* counter = volume.GetComponent<CommodityCounter>();
    if (counter && counter->States() == BuildingStates::Show) ReleasePickUps("Coffee");
  } else if (volume.HasTag("CoffeeBeanArea")) {
    auto* area = volume.GetComponent<CoffeeBean>();
    if (area && area->States() == BuildingStates::Show) ReleasePickUps("CoffeeBean");
  } else if (volume.HasTag("CoffeeBeanMachine")) {
    // Makes the next visit start without a wait.
    putInCoffeeBeanDelay = 0.0f;
  }
}

void PlayerManager::CallCoffeeCamera() {
  if (isSwitchCamera) return;
  isSwitchCamera = true;
  const int columns = std::max(trayMaxColumns, 1);
  // Counts the levels of the stacks, a part-filled one included, less three. Nine items on two
  // columns give ceil(4.5) - 3 = 2; six or fewer end at 0 through the max below. The cast comes
  // before the division, as whole-number division would lose the half level.
  const float floor = std::ceil(static_cast<float>(trayCoffeeNum) / columns) - 3.0f;
  if (auto* hub = GameManager::Instance()) hub->SetCoffeeCamera(std::max(0.0f, floor));
}

// The tag goes back on the items so that they can be claimed again; handles whose item is gone are
// skipped. Clearing `isSwitchCamera` lets the next visit call the close-up, and the way back to
// the player camera is a delayed request, which a neighbouring counter can still cancel.
void PlayerManager::ReleasePickUps(const char* tag) {
  for (const auto& item : pickUpList)
    if (item) item->SetTag(tag);
  pickUpList.clear();
  isSwitchCamera = false;
  if (auto* hub = GameManager::Instance()) hub->SwitchPlayerCamera();
}

void PlayerManager::OnLateUpdate() {
  // The camera may come into the scene after the player.
  if (!mainCamera)
    if (platform::Camera* camera = platform::Camera::Main(GetWorld()))
      mainCamera = &camera->GetNode();
  if (!canvas || !mainCamera) return;
  // Uses the camera's direction rather than its position, so the label's turn does not depend on
  // where the player stands.
  canvasLook_.Along(*canvas, mainCamera->Forward());
}

}  // namespace game
