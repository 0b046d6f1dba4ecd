#pragma once

#include "actors/RoleAnimStatus.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace game {

/// A figure that works at a station (the cake maker at its counter): its pose is the "Status"
/// of the animation controller on its child "Model". Main thread.
class StaffController : public platform::Component {
 public:
  platform::Handle<platform::Animator> anim;  ///< on "Model", found at creation

  /// Sets the "Status" pose.
  void SwitchAnim(RoleAnimStatus status);

 protected:
  void OnCreate() override;
};

}  // namespace game
