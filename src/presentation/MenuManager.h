#pragma once

#include "core/Singleton.h"

namespace game {

/// The HUD: the wallet text, the panels and the money animations. Until it stands in the scene,
/// Instance() is absent and callers' refreshes are skipped.
class MenuManager : public Singleton<MenuManager> {
 public:
  /// The wallet text follows LocalData's coin.
  void SetMoneyText();
  /// Flies one money icon to the wallet, then credits `price`.
  void CreateFlyMoneyAnim(int price);
  /// Releases and hides the joystick / shows it again.
  void StopTouch();
  void OpenTouch();
};

}  // namespace game
