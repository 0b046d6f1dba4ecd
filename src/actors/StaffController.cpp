#include "actors/StaffController.h"

#include "platform/scene/Node.h"

namespace game {

void StaffController::OnCreate() {
  if (platform::Node* model = GetNode().Find("Model"))
    anim = model->GetComponent<platform::Animator>();
}

void StaffController::SwitchAnim(RoleAnimStatus status) {
  if (anim) anim->SetInteger("Status", static_cast<int>(status));
}

}  // namespace game
