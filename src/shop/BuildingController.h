#pragma once

#include <cstdint>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/BuildData.h"

namespace game {

class ShopController;

/// Anything bought in a shop: hidden, then a build pad with its price, then its model. The
/// player pays by standing on the pad: after the ring fills, the wallet flows into the pad in
/// growing steps until the price is paid (the model pops in) or the player leaves or runs out
/// (what was paid stays paid). Children: "Model", and "Canvas" with "Progress" (the ring) and
/// "Gold/Text" (the price); the pad's trigger is on this node. Game time throughout; main thread.
class BuildingController : public platform::Component {
 public:
  /// Id, state and coins still to pay: level data; the shop applies the saved record over it.
  BuildData buildData;
  /// Solid while the building is locked, keeping walkers out of its space; may be absent.
  platform::Handle<platform::Collider> collider;
  /// The pad's volume, on this node; pads are round, so it is a standing capsule. On only while
  /// the building is purchasable.
  platform::Handle<platform::CapsuleCollider> trigger;
  platform::Handle<ShopController> parentShopScript;  ///< the shop that saves the record
  platform::Handle<platform::Node> model;             ///< "Model": the bought building
  platform::Handle<platform::Node> canvas;            ///< "Canvas": the pad (scale 0.01)
  platform::Handle<platform::Text> goldText;          ///< "Canvas/Gold/Text": the price left
  platform::Handle<platform::Image> progress;         ///< "Canvas/Progress": the ring
  platform::TweenHandle progressTweener;              ///< the ring's running fill
  bool isOpenIEnumerator = false;                     ///< the payment routine runs
  platform::RoutineHandle consume;                    ///< the payment routine

  [[nodiscard]] BuildingStates States() const { return buildData.status; }
  void SetStates(BuildingStates state) { buildData.status = state; }
  [[nodiscard]] std::int32_t RequireCost() const { return buildData.cost; }
  void SetRequireCost(std::int32_t cost) { buildData.cost = cost; }
  [[nodiscard]] const std::string& BuildId() const { return buildData.id; }
  [[nodiscard]] ShopController* ParentShopScript() const;
  void SetParentShopScript(ShopController* shop);

  /// Shows the model, the pad or nothing for the current state and switches the colliders; with
  /// `isAnim` the pad or the model pops in. In `Show` it then runs ShowStatus().
  void InitStates(bool isAnim);
  /// The pad's label: the coins still to pay, as a money text.
  void InitNeed();
  /// Starts the payment routine unless it runs already.
  void StartConsume();
  /// Ends a running payment: saves what is left, or unlocks when nothing is.
  void StopConsume();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerLeave(platform::Collider& other) final;

  /// Runs whenever the building is found bought (at its first frame, and when bought).
  virtual void ShowStatus() {}
  /// The unlock: the sound, state `Show`, the pop-in, the grid rescan and the save.
  virtual void Show();
  /// Saves the record after unlocking.
  virtual void Init();
  /// Makes the building purchasable, its pad popping in.
  void UnlockGround();

 private:
  platform::Routine Consume();
  void Pay(std::int32_t step);
  void Unlock();
};

}  // namespace game
