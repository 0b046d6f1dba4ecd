/*
 * Camera changes at the player's and staff's side are requests first and cuts later: a request
 * sets a flag and zeroes a timer, and the per-frame update makes the cut once the delay has run
 * out. Each of the two requests clears the other's flag, so the later one wins. The counter
 * close-up skips the wait and goes live at once. Apart from cameras, the code maps commodity types
 * to icons and prices and places pooled effects.
 */
#include "actors/GameManager.h"

#include "core/ObjectPool.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/World.h"
#include "presentation/ResourceManager.h"

namespace game {

void GameManager::OnCreate() {
  Singleton<GameManager>::OnCreate();
  // A duplicate that did not become the instance stops here, so it neither takes over the shared
  // host node nor raises a camera.
  if (Instance() != this) return;
  SingletonHost::Set(&GetNode());
  if (playerCamera) playerCamera->RaiseToTopOfGroup();
  coffeeCameraOffset = coffeeCamera;
}

void GameManager::OnDestroy() {
  // A duplicate being destroyed must not clear the host that the live instance has set.
  if (Instance() == this) SingletonHost::Set(nullptr);
  Singleton<GameManager>::OnDestroy();
}

void GameManager::OnUpdate() {
  platform::World& world = GetWorld();
  const float dt = world.GetTime().deltaTime;
  if (isSwitchPlayer) {
    cameraSwitchPlayerTime += dt;
    if (cameraSwitchPlayerTime >= CameraSwitchDelay) {
      isSwitchPlayer = false;
      SetPlayerCamera();
    }
  }
  if (isSwitchNear) {
    cameraSwitchNearTime += dt;
    if (cameraSwitchNearTime >= CameraSwitchDelay) {
      isSwitchNear = false;
      if (staffCamera) staffCamera->RaiseToTopOfGroup();
    }
  }
  if (coffeeCameraOffset) {
    glm::vec3& offset = coffeeCameraOffset->followOffset;
    // Only y is tested; z moves by the same step the other way, which keeps both in proportion.
    // With a rise of 2 the aim is y = 10, about 58 frames from 8. The glide only goes up: a lower
    // aim leaves the offset where it is until the next SetCoffeeCamera.
    if (offset.y < defaultCameraHeight.y + addCameraHeight.y) {
      offset.y += CameraGlideStep;
      offset.z -= CameraGlideStep;
    }
  }
  const platform::Keyboard keys(world.Input());
  if (keys.Pressed(platform::Key::F5)) world.GetTime().timeScale = 5.0f;
  if (keys.Pressed(platform::Key::F6)) world.GetTime().timeScale = 1.0f;
}

const std::string& GameManager::GetCommodityIconForCommodityType(CommodityType type) const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string None;
  std::size_t index = 0;
  switch (type) {
    case CommodityType::Frappuccino:
      index = 1;
      break;
    case CommodityType::Latte:
      index = 2;
      break;
    case CommodityType::MilkTea:
      index = 3;
      break;
    case CommodityType::Cake:
      index = 4;
      break;
    default:
      break;
  }
  // The bounds check covers a short icon list: with three icons, milk tea's index 3 is out of
  // range and gives the empty string.
  return index < commodityIcons.size() ? commodityIcons[index] : None;
}

int GameManager::GetCommodityPriceForCommodityType(CommodityType type) {
  switch (type) {
    case CommodityType::Frappuccino:
      return 15;
    case CommodityType::Latte:
      return 50;
    case CommodityType::MilkTea:
      return 30;
    case CommodityType::Cake:
      return 40;
    default:
      return 10;
  }
}

void GameManager::CreateSmokeEffect(const glm::vec3& point) {
  ResourceManager* resources = ResourceManager::GetInstance();
  const platform::Template* smoke = resources ? resources->SmokeEffect() : nullptr;
  if (!smoke) return;
  platform::Node* puff = ObjectPool::Instance().Spawn("SmokeEffect", *smoke, nullptr);
  puff->SetPosition(point);
  puff->SetLocalScale(glm::vec3(SmokeScale));
}

void GameManager::CreateAbsorbEffect(platform::Node& node) {
  ResourceManager* resources = ResourceManager::GetInstance();
  const platform::Template* absorb = resources ? resources->AbsorbEffect() : nullptr;
  if (!absorb) return;
  platform::Node* pull = ObjectPool::Instance().Spawn("AbsorbEffect", *absorb, &node);
  // The effect is a child of `node`, so a local position of zero puts it on the node's origin.
  pull->SetLocalPosition(glm::vec3(0.0f));
  pull->SetLocalScale(glm::vec3(1.0f));
}

void GameManager::ScanPath() {
  if (navGrid) navGrid->Scan();
}

void GameManager::SwitchPlayerCamera() {
  // A repeated request returns early and leaves the timer running; restarting it on each call
  // would keep putting off the cut.
  if (isSwitchPlayer) return;
  isSwitchPlayer = true;
  isSwitchNear = false;
  cameraSwitchPlayerTime = 0.0f;
}

void GameManager::SwitchStaffCamera() {
  if (isSwitchNear) return;
  isSwitchNear = true;
  isSwitchPlayer = false;
  cameraSwitchNearTime = 0.0f;
}

void GameManager::SetPlayerCamera() {
  if (!playerCamera) return;
  playerCamera->followOffset = maxCameraHeight;
  playerCamera->RaiseToTopOfGroup();
}

void GameManager::SetCoffeeCameraOffset(float target) {
  // The rise goes equally into y and -z. A target of 3 gives y = 8 + 3 = 11, under 17, and stays
  // as it is; a target of 12 would give 20, so the rise becomes (0, 9, -9).
  addCameraHeight = {0.0f, target, -target};
  if (defaultCameraHeight.y + target >= maxCameraHeight.y)
    addCameraHeight = maxCameraHeight - defaultCameraHeight;
}

void GameManager::SetCoffeeCamera(float floor) {
  // Counters stand side by side: a switch back asked for on leaving the last one must not cut
  // away from this one.
  isSwitchPlayer = false;
  // The rise must be set first, as the offset below is built from it. The camera therefore starts
  // at its aim and glides only when the rise grows later.
  SetCoffeeCameraOffset(floor);
  if (!coffeeCamera) return;
  coffeeCamera->followOffset = defaultCameraHeight + addCameraHeight;
  coffeeCamera->RaiseToTopOfGroup();
}

}  // namespace game
