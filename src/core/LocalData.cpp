/*
 * Holds the player's state in static fields and writes each persisted change straight to the
 * preference store. Attach ties them to a world through a component whose creation and destruction
 * set and clear the world pointer. GameInit then loads the saved values, and the setters update
 * memory first, then the store. With no world bound, changes stay in memory.
 */
#include "core/LocalData.h"

#include "core/Data.h"
#include "core/Progress.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

platform::PreferenceStore* LocalData::Store() {
  return world_ ? world_->Service<platform::PreferenceStore>() : nullptr;
}

// Lives on a node kept across scene loads, so the binding ends exactly when its world does.
class LocalDataBinding final : public platform::Component {
 protected:
  void OnCreate() override {
    LocalData::world_ = &GetWorld();
    report_ = GetWorld().GetReport().Add("player", [](platform::ReportWriter& out) {
      out.Number("coin", LocalData::coin);
      out.Number("magnetCount", LocalData::magnetCount);
      out.Flag("gameInit", LocalData::gameInit);
    });
  }
  void OnDestroy() override {
    GetWorld().GetReport().Remove(report_);
    // A world bound later may have taken the pointer over, and its binding must survive this one's
    // end.
    if (LocalData::world_ == &GetWorld()) LocalData::world_ = nullptr;
  }

 private:
  platform::ReportHandle report_;
};

void LocalData::Attach(platform::World& world) {
  platform::Node* node = world.CreateNode("PlayerState");
  world.KeepAcrossLoads(node);
  node->AddComponent<LocalDataBinding>();
  Progress::Attach(world);
}

void LocalData::GameInit() {
  platform::PreferenceStore* store = Store();
  // Sets the wallet directly, not through HandleCoin, so the saved balance isn't counted as earned
  // in Progress.
  coin = store ? store->GetInt(Data::coin, 0) : 0;
  gameInit = store && store->GetInt(Data::GameInit, 0) == 1;
  magnetCount = store ? store->GetInt(Data::Magnet, 3) : 3;
  gameCount = 0;
  curGameTimeScale = 1.0f;
}

void LocalData::SetGameInit() {
  gameInit = true;
  if (auto* store = Store()) store->SetInt(Data::GameInit, 1);
}

void LocalData::HandleCoin(std::int32_t target) {
  coin += target;
  Progress::CoinsChanged(target);
  if (auto* store = Store()) store->SetInt(Data::coin, coin);
}

void LocalData::SetGameTimeScale(float target) {
  curGameTimeScale = target;
  if (world_) world_->GetTime().timeScale = target;
}

void LocalData::SetMagnetCount(std::int32_t target) {
  magnetCount += target;
  if (auto* store = Store()) store->SetInt(Data::Magnet, magnetCount);
}

}  // namespace game
