#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/storage/RecordFields.h"
#include "shop/BuildingStates.h"

namespace game {

/// The saved state of one build pad, stored as a JSON record with its fields in this order.
/// Each pad authors its own in the level; a stored record overrides only `status` and `cost`.
struct BuildData {
  std::string id;  ///< the pad's id, unique within its shop
  BuildingStates status = BuildingStates::NotShow;
  std::int32_t cost = 0;  ///< coins still to pay before it unlocks

  static constexpr auto Fields() {
    return std::tuple{platform::Field("id", &BuildData::id),
                      platform::Field("status", &BuildData::status),
                      platform::Field("cost", &BuildData::cost)};
  }
};

}  // namespace game
