#include "actors/GameManager.h"

#include "platform/input/Keyboard.h"
#include "platform/scene/World.h"

namespace game {

void GameManager::OnCreate() {
  Singleton<GameManager>::OnCreate();
  if (Instance() != this) return;
  SingletonHost::Set(&GetNode());
  if (playerCamera) playerCamera->RaiseToTopOfGroup();
  coffeeCameraOffset = coffeeCamera;
}

void GameManager::OnDestroy() {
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
    if (offset.y < defaultCameraHeight.y + addCameraHeight.y) {
      offset.y += CameraGlideStep;
      offset.z -= CameraGlideStep;
    }
  }
  const platform::Keyboard keys(world.Input());
  if (keys.Pressed(platform::Key::F5)) world.GetTime().timeScale = 5.0f;
  if (keys.Pressed(platform::Key::F6)) world.GetTime().timeScale = 1.0f;
}

void GameManager::ScanPath() {
  if (navGrid) navGrid->Scan();
}

void GameManager::SwitchPlayerCamera() {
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
  addCameraHeight = {0.0f, target, -target};
  if (defaultCameraHeight.y + target >= maxCameraHeight.y)
    addCameraHeight = maxCameraHeight - defaultCameraHeight;
}

void GameManager::SetCoffeeCamera(float floor) {
  SetCoffeeCameraOffset(floor);
  if (!coffeeCamera) return;
  coffeeCamera->followOffset = defaultCameraHeight + addCameraHeight;
  coffeeCamera->RaiseToTopOfGroup();
}

}  // namespace game
