#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/scene/EnumNames.h"
#include "platform/storage/RecordFields.h"
#include "progression/MissionType.h"

namespace game {

/// What a mission pays in; stored as its integer.
CORTADO_ENUM(AssetType, std::int32_t, Money);

/// What claiming a mission pays.
struct MissionReward {
  AssetType assetType = AssetType::Money;
  std::int32_t rewardNum = 0;  ///< coins

  static constexpr auto Fields() {
    return std::tuple{platform::Field("assetType", &MissionReward::assetType),
                      platform::Field("rewardNum", &MissionReward::rewardNum)};
  }
};

/// One mission: a template as authored, or one of the day's with its progress. Stored as a
/// JSON record with its fields in this order.
struct MissionInfo {
  std::string name;  ///< authored; not shown
  MissionType type = MissionType::Money;
  MissionReward reward;
  std::string describe;      ///< authored; not shown
  std::int32_t doneNum = 0;  ///< target count
  std::int32_t curNum = 0;   ///< progress; may pass the target
  bool isDone = false;       ///< the reward has been claimed
  std::int32_t uiIndex = 0;  ///< the page row that shows it

  /// The target is reached, or it was claimed (an ad claims before the target).
  [[nodiscard]] bool IsComplete() const { return curNum >= doneNum || isDone; }

  static constexpr auto Fields() {
    return std::tuple{platform::Field("name", &MissionInfo::name),
                      platform::Field("type", &MissionInfo::type),
                      platform::Field("reward", &MissionInfo::reward),
                      platform::Field("describe", &MissionInfo::describe),
                      platform::Field("doneNum", &MissionInfo::doneNum),
                      platform::Field("curNum", &MissionInfo::curNum),
                      platform::Field("isDone", &MissionInfo::isDone),
                      platform::Field("uiIndex", &MissionInfo::uiIndex)};
  }
};

/// The day's missions in row order, stored under "MissionData".
struct MissionContent {
  std::vector<MissionInfo> todayMissions;

  static constexpr auto Fields() {
    return std::tuple{platform::Field("todayMissions", &MissionContent::todayMissions)};
  }
};

}  // namespace game
