#pragma once

#include "actors/RoleAnimStatus.h"
#include "actors/WaiterDetails.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"

namespace game {

/// A member of staff at a station: the cashier (who opens the takeaway queue), the manager at
/// the desk, the makers at their counters. Its pose is the "Status" of the animation controller
/// on its child "Model", chosen by its kind whenever its node becomes active. Main thread.
class StaffController : public platform::Component {
 public:
  StaffType type = StaffType::Clerk;          ///< scene data
  platform::Handle<platform::Node> shop;      ///< the shop it works in (scene data)
  platform::Handle<platform::Node> takeAway;  ///< the takeaway area a cashier serves (scene data)
  platform::Handle<platform::Animator> anim;  ///< on "Model", found at creation

  [[nodiscard]] platform::Node* Shop() const { return shop.Get(); }
  /// Sets the "Status" pose.
  void SwitchAnim(RoleAnimStatus status);

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

}  // namespace game
