#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/EnumNames.h"

namespace game {

/// The menu operations a HUD control can be bound to, named as the operations.
CORTADO_ENUM(MenuAction, std::int32_t, OpenSignInPage, CloseSignInPage, OpenMissionDetail,
             CloseMissionDetail, OpenSettingDetail, CloseSettingDetail, OpenMagnetDetail,
             CloseMagnetDetail, PlayCheckSound);

/// Binds the button on its node to one operation of the menu manager: the level's way of
/// wiring a HUD control. Does nothing while there is no menu manager. Main thread.
class MenuButton final : public platform::Component {
 public:
  MenuAction action = MenuAction::PlayCheckSound;

  /// Runs the bound operation, as a click does.
  void Run() const;

 protected:
  void OnCreate() override;
};

}  // namespace game
