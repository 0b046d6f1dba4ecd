#include "progression/MissionManager.h"

namespace game {

// Not in any scene yet: nothing reaches this.
void MissionManager::HandleMissionData(MissionType, int) {}

}  // namespace game
