#pragma once

#include <tuple>
#include <vector>

#include "actors/UpgradeDetails.h"
#include "actors/WaiterDetails.h"
#include "platform/storage/RecordFields.h"

namespace game {

/// The staff a desk can hire, in the order of its staff nodes and panel rows.
struct WaiterData {
  std::vector<WaiterDetails> data;

  static constexpr auto Fields() { return std::tuple{platform::Field("data", &WaiterData::data)}; }
};

/// The upgrades a desk sells, in the order of its icons and panel rows.
struct UpgradeData {
  std::vector<UpgradeDetails> data;

  static constexpr auto Fields() { return std::tuple{platform::Field("data", &UpgradeData::data)}; }
};

}  // namespace game
