#include "presentation/MenuManager.h"

namespace game {

// Not in any scene yet: nothing reaches these.
void MenuManager::SetMoneyText() {}
void MenuManager::CreateFlyMoneyAnim(int) {}
void MenuManager::StopTouch() {}
void MenuManager::OpenTouch() {}

}  // namespace game
