#pragma once

#include <glm/glm.hpp>

#include "core/CommodityType.h"
#include "platform/anim/Animator.h"
#include "platform/anim/BlendShapes.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenHandle.h"

namespace game {

/// One item of goods (a cup of coffee, frappuccino, latte or milk tea, or a cake slice) and its
/// making sequence: a drink fills at the machine and flies in two arcs into its slot on the
/// counter's table; a cake flies there from the cake maker's hands. At the end it is tagged
/// "Coffee": available to the player and the waiters. Children the sequences use: "Content"
/// (the drink; frappuccino and milk tea fill its blend shape 0), "Cover" (the lid) and "Cream"
/// (the topping). Pooled: the counter sets the start pose on every spawn. Game time; main thread.
class CoffeeController final : public platform::Component {
 public:
  CommodityType type = CommodityType::Null;   ///< the kind of goods (template data)
  platform::Handle<platform::Animator> anim;  ///< on this node; on while a cup flies to its slot

  [[nodiscard]] CommodityType GetCommodityType() const { return type; }

  /// The pose its kind starts making from: what fills or drops in is hidden or out of place,
  /// the fill empty, the item not yet available.
  void SetStartPose();

  // The drinks' making sequences. `endPoint` is the world point of the machine's hand-over
  // spot, `slot` the empty slot of the counter's table that receives the item.
  void CreateCoffeeAnim(const glm::vec3& endPoint, platform::Node& slot);
  void CreateFrappuccinoAnim(const glm::vec3& endPoint, platform::Node& slot);
  void CreateLatteAnim(const glm::vec3& endPoint, platform::Node& slot);
  void CreateMilkTeaAnim(const glm::vec3& endPoint, platform::Node& slot);
  /// A cake into its slot: there at once, flying 0.5 s, available when it lands.
  void CreateCakeAnim(platform::Node& slot);
  /// The filling: blend shape 0 of `mesh` set to 5, 10, ..., 100, one step per 0.02 s wait.
  platform::Routine FrappuccinoAnim(platform::Handle<platform::BlendShapes> mesh);

 protected:
  void OnCreate() override;

 private:
  /// Both arcs (to `endPoint`, then to the slot), the item made available when they end;
  /// `animated` switches the controller off then too.
  platform::SequenceHandle Flight(const glm::vec3& endPoint, platform::Node& slot, bool animated);
  /// The content pops in, fills, the cream drops on, and the cup goes into `slot` (closed with
  /// its lid and animated when `closed`).
  void FillWithCream(platform::SequenceHandle& sequence, platform::Node& slot, bool closed);
  /// At `at` on the sequence the item goes into `slot` (world pose kept); `closed` puts the lid
  /// on and switches the animation on first.
  void PutInSlotAt(platform::SequenceHandle& sequence, float at, platform::Node& slot, bool closed);
  void SetAvailable(bool animated);

  platform::Handle<platform::Node> content_, cover_, cream_;
  glm::vec3 creamRest_{0.0f};  // the topping's place on the drink, local
};

}  // namespace game
