#pragma once

#include "core/Singleton.h"
#include "progression/MissionType.h"

namespace game {

/// The daily missions. Until it stands in the scene, Instance() is absent and reports are
/// skipped.
class MissionManager : public Singleton<MissionManager> {
 public:
  /// Counts `amount` towards today's missions of `type`.
  void HandleMissionData(MissionType type, int amount);
};

}  // namespace game
