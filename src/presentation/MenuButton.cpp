/*
 * Connects a click on the node's button to one call on the menu manager, which is looked up at
 * each click, so the button can be created before the manager.
 */
#include "presentation/MenuButton.h"

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "presentation/MenuManager.h"

namespace game {

void MenuButton::OnCreate() {
  if (auto* button = GetNode().GetComponent<platform::Button>())
    button->onClick.AddListener([self = platform::Handle<MenuButton>(this)] {
      // The listener holds a handle instead of a bare `this`, so a click that comes after this
      // component is gone does nothing.
      if (self) self->Run();
    });
}

void MenuButton::Run() const {
  MenuManager* menu = MenuManager::Instance();
  if (!menu) return;
  // A value outside the listed operations matches no case and does nothing.
  switch (action) {
    case MenuAction::OpenSignInPage:
      return menu->OpenSignInPage();
    case MenuAction::CloseSignInPage:
      return menu->CloseSignInPage();
    case MenuAction::OpenMissionDetail:
      return menu->OpenMissionDetail();
    case MenuAction::CloseMissionDetail:
      return menu->CloseMissionDetail();
    case MenuAction::OpenSettingDetail:
      return menu->OpenSettingDetail();
    case MenuAction::CloseSettingDetail:
      return menu->CloseSettingDetail();
    case MenuAction::OpenMagnetDetail:
      return menu->OpenMagnetDetail();
    case MenuAction::CloseMagnetDetail:
      return menu->CloseMagnetDetail();
    case MenuAction::PlayCheckSound:
      return menu->PlayCheckSound();
  }
}

}  // namespace game
