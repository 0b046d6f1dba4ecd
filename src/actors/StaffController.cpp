/*
 * Gives a staff member its pose, and a cashier its takeaway area, each time the node is enabled.
 * The pose goes through the animator that OnCreate looks up; without one, SwitchAnim does nothing.
 */
#include "actors/StaffController.h"

namespace game {

void StaffController::OnCreate() {
  if (platform::Node* model = GetNode().Find("Model"))
    anim = model->GetComponent<platform::Animator>();
}

void StaffController::OnEnable() {
  switch (type) {
    case StaffType::Cashier:
      SwitchAnim(RoleAnimStatus::MakingCoffee);
      if (takeAway) takeAway->SetActive(true);
      break;
    case StaffType::Manager:
      SwitchAnim(RoleAnimStatus::ManagerIdle);
      break;
    // No pose is set for a clerk here.
    case StaffType::Clerk:
      break;
    case StaffType::CoffeeMaker:
      SwitchAnim(RoleAnimStatus::MakingCoffee);
      break;
    case StaffType::CakeMaker:
      SwitchAnim(RoleAnimStatus::NormalIdle);
      break;
  }
}

void StaffController::SwitchAnim(RoleAnimStatus status) {
  if (anim) anim->SetInteger("Status", static_cast<int>(status));
}

}  // namespace game
