/*
 * Restores the player state, sets up the device and then polls the main scene's load once a frame,
 * passing each progress value to Show, which skips a bar or label that isn't set.
 */
#include "core/LoadingManager.h"

#include <cmath>
#include <string>

#include "core/LocalData.h"
#include "platform/device/Device.h"
#include "platform/scene/World.h"

namespace game {

void LoadingManager::OnStart() {
  LocalData::GameInit();
  if (auto* device = GetWorld().Service<platform::Device>()) {
    device->SetNeverSleep(true);
    device->SetRunInBackground(true);
  }
  StartRoutine(LoadLevel());
}

void LoadingManager::Show(float fill, const char* text) {
  if (progress) progress->SetFillAmount(fill);
  if (progressText) progressText->text = text;
}

platform::Routine LoadingManager::LoadLevel() {
  co_await platform::EndOfFrame{};
  auto load = GetWorld().StartSceneLoad("Main");
  load->activationAllowed = false;
  for (;;) {
    if (load->isDone) co_return;
    // Whole percentages, rounded half away from zero.
    const std::string percent = std::to_string(std::lround(load->progress * 100.0f)) + "%";
    Show(load->progress, percent.c_str());
    if (load->progress >= 0.9f) {
      // Replaces the figure shown just above before the routine yields, so a full bar stays up
      // until activation finishes.
      Show(1.0f, "100%");
      load->activationAllowed = true;
    }
    co_await platform::NextFrame{};
  }
}

}  // namespace game
