/*
 * Finds the host node through the current GameManager, nullptr without one.
 */
#include "core/Singleton.h"

#include "actors/GameManager.h"

namespace game {

platform::Node* SingletonHost::Node() {
  GameManager* manager = GameManager::Instance();
  return manager ? &manager->GetNode() : nullptr;
}

}  // namespace game
